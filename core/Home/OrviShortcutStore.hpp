#pragma once

// The user's own Home links, read once from the user defaults and written back on every change.
// The Home tab and the links page share one store, so a link added on one shows on the other.

#include "core/Home/OrviUserShortcuts.hpp"

#include <functional>

namespace orvi {

class UserDefaults;

class OrviShortcutStore {
public:
    // The defaults must outlive the store.
    explicit OrviShortcutStore(UserDefaults &defaults);

    const QList<OrviShortcut> &user() const { return m_user; }
    // Takes the new list, saves it and calls `onChange`.
    void setUser(const QList<OrviShortcut> &user);
    // Writes the current list; when it cannot be encoded the stored data stays as it was.
    void save();

    std::function<void()> onChange;

private:
    UserDefaults &m_defaults;
    QList<OrviShortcut> m_user;
};

} // namespace orvi
