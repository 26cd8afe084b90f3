// The sound output on Qt Multimedia, built as the module the sound player loads.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

#include "platform/ui/qtext.h"
#include "platform/ui/soundoutput.h"

namespace {

class QtSoundOutput : public ui::SoundOutput {
public:
    explicit QtSoundOutput(std::function<void(const std::string&)> report)
        : m_report(std::move(report)) {}

    void Play(const std::string& path) override {
        // A new effect is made only for a different file or the first sound; the same file reuses
        // its loaded effect.
        if (!m_effect || path != m_path) {
            m_path = path;
            // Replacing the pointer destroys the previous effect, which ends its connection, so
            // the handler only sees the current effect and m_path.
            m_effect = std::make_unique<QSoundEffect>();
            QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, [this] {
                if (m_effect->status() == QSoundEffect::Error && m_report)
                    m_report("The sound " + m_path +
                             " cannot be played: missing or not a wave file");
            });
            m_effect->setSource(QUrl::fromLocalFile(ui::ToQ(path)));
        }
        // Without a device the effect counts itself as playing for good, and nothing is heard.
        m_silent = QMediaDevices::defaultAudioOutput().isNull();
        m_effect->play();
    }

    bool Playing() const override {
        if (!m_effect) return false;
        // Loading counts as playing so the caller's wait covers reading the file; Ready counts
        // only while a device exists and the effect plays; other states end the wait.
        switch (m_effect->status()) {
            case QSoundEffect::Loading:
                return true;
            case QSoundEffect::Ready:
                return !m_silent && m_effect->isPlaying();
            default:
                return false;
        }
    }

private:
    std::function<void(const std::string&)> m_report;
    std::unique_ptr<QSoundEffect> m_effect;
    std::string m_path;
    bool m_silent = false;
};

}  // namespace

// C linkage and default visibility export the name unmangled so dlsym finds it by kNewSoundOutput;
// the caller owns the new output.
extern "C" __attribute__((visibility("default"))) ui::SoundOutput* KorvixNewSoundOutput(
    std::function<void(const std::string&)> report) {
    return new QtSoundOutput(std::move(report));
}
