#pragma once

// Reading a combo box's popup menu as plain records, and running the message loop, for the
// room menu and header tests.
#include "tests/uicore/GuiTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>
#include <string>
#include <vector>

namespace qv::orvela::test
{
/** One item of a popup menu as the user sees it: text, result id (0 for a sub-menu item),
    whether it can be chosen, and the items of its sub-menu. */
struct MenuEntry
{
    std::string text;
    int id = 0;
    bool enabled = true;
    std::vector<MenuEntry> subMenu;

    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

inline void PrintTo(const MenuEntry& entry, std::ostream* os)
{
    *os << "{\"" << entry.text << "\", " << entry.id << (entry.enabled ? "" : ", disabled");
    if (!entry.subMenu.empty())
    {
        *os << ", [";
        for (const auto& item : entry.subMenu)
        {
            PrintTo(item, os);
            *os << " ";
        }
        *os << "]";
    }
    *os << "}";
}

/** The items of a menu in order; separators, headings and ticks show up as mismatches because a
    menu that has any is read with them marked in the text. */
inline std::vector<MenuEntry> readMenu(const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        MenuEntry entry;
        entry.text = item.text.toStdString();
        if (item.isSeparator)
            entry.text = "<separator>";
        if (item.isSectionHeader)
            entry.text = "<heading>" + entry.text;
        if (item.isTicked)
            entry.text = "<ticked>" + entry.text;
        entry.id = item.itemID;
        entry.enabled = item.isEnabled;
        if (item.subMenu != nullptr)
            entry.subMenu = readMenu(*item.subMenu);
        entries.push_back(std::move(entry));
    }
    return entries;
}

/** Delivers pending asynchronous messages (combo-box changes, clicks, popup callbacks). */
inline void pump(int milliseconds = 30)
{
    qv::test::deliverMessages(milliseconds);
}
} // namespace qv::orvela::test
