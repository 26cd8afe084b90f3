// Property pages and the tabbed sheet that holds them. A page's window is built the first
// time its tab is activated, as the class library does; IsCreated() tells whether it has been.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/window.h"

class QTabWidget;

namespace ui {

class PropertySheet;

class Page : public Window {
public:
    explicit Page(std::string caption) : m_caption(std::move(caption)) {}

    const std::string& Caption() const { return m_caption; }
    PropertySheet* Sheet() const { return m_sheet; }

protected:
    // Runs once, when the page's window has been built and the members shown in it.
    virtual void OnInitDialog() {}
    // Runs every time the page becomes the active tab.
    virtual void OnSetActive() {}

private:
    friend class PropertySheet;
    std::string m_caption;
    PropertySheet* m_sheet = nullptr;
};

class PropertySheet {
public:
    explicit PropertySheet(std::string title) : m_title(std::move(title)) {}
    ~PropertySheet();
    PropertySheet(const PropertySheet&) = delete;
    PropertySheet& operator=(const PropertySheet&) = delete;

    // Pages are added in tab order; the sheet does not own them. A page added after Create
    // gets its tab at once.
    void AddPage(Page& page);
    // Takes the page's tab away; the page keeps its window, and shows it again when it is
    // added again.
    void RemovePage(int index);
    // Builds the tabs inside owner's placeholder control (a Frame in its table) and
    // activates the first page. false when the placeholder is missing.
    bool Create(Window& owner, int placeholderId);
    bool IsCreated() const { return m_tabs != nullptr; }
    Window* Owner() const { return m_owner; }
    const std::string& Title() const { return m_title; }

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    Page& GetPage(int index) const { return *m_pages.at(static_cast<std::size_t>(index)); }
    // Shows the page's tab, building its window the first time.
    void SetActivePage(int index);
    void SetActivePage(const Page& page);
    int GetActiveIndex() const;
    Page* GetActivePage() const;

private:
    void Activate(int index);
    void AddTab(Page& page);

    std::string m_title;
    std::vector<Page*> m_pages;
    Window* m_owner = nullptr;
    QTabWidget* m_tabs = nullptr;
};

}  // namespace ui
