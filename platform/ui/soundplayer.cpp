#include "platform/ui/soundplayer.h"

#include <QSoundEffect>
#include <QUrl>

#include "platform/ui/qtext.h"

namespace ui {

SoundPlayer::SoundPlayer(std::function<void(const std::string&)> report)
    : m_report(std::move(report)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::string& path) {
    if (!m_effect || path != m_path) {
        m_path = path;
        m_effect = std::make_unique<QSoundEffect>();
        QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, [this] {
            if (m_effect->status() == QSoundEffect::Error && m_report)
                m_report("The sound " + m_path + " cannot be played: missing or not a wave file");
        });
        m_effect->setSource(QUrl::fromLocalFile(ToQ(path)));
    }
    m_effect->play();
}

}  // namespace ui
