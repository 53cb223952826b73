// What every use of Qt starts with. No header outside this folder includes Qt.
#pragma once

#include <QtGlobal>

namespace corvana {

/// Starts Qt on first use, without a display. While the scope lasts, Qt's messages are kept, not printed.
class QtScope {
public:
    QtScope();
    QtScope(const QtScope&) = delete;
    QtScope& operator=(const QtScope&) = delete;
    ~QtScope();

    /// Whether a message since the scope began contains the text.
    bool heard(const char* text) const;

private:
    QtMessageHandler handlerBefore_;
};

}  // namespace corvana
