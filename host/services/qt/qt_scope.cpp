#include "services/qt/qt_scope.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <clocale>
#include <string>

#include <corvana/errors.h>

// Null unless the program runs under LeakSanitizer.
extern "C" [[gnu::weak]] void __lsan_disable();  // NOLINT(bugprone-reserved-identifier)
extern "C" [[gnu::weak]] void __lsan_enable();   // NOLINT(bugprone-reserved-identifier)

namespace corvana {
namespace {

thread_local QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); }

/// Fontconfig refers to parts of its configuration by offsets, which a leak checker cannot follow. So this
/// one step is exempt from checking, and everything after it is checked as usual.
void loadFontConfiguration() {
    if (__lsan_disable) __lsan_disable();
    QFontDatabase::families();
    if (__lsan_enable) __lsan_enable();
}

/// The application is never destroyed: at exit, parts of Qt are gone before this library's destructors run.
void startApplication() {
    static char program[] = "corvana", option[] = "-platform", platform[] = "offscreen";
    static char* arguments[] = {program, option, platform, nullptr};
    static int argumentCount = 3;

    // Qt adopts the environment's locale, which would change how the whole program writes numbers.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    QGuiApplication::setDesktopSettingsAware(false);
    new QGuiApplication(argumentCount, arguments);
    std::setlocale(LC_ALL, locale.c_str());
    loadFontConfiguration();
}

}  // namespace

QtScope::QtScope() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && !qobject_cast<const QGuiApplication*>(application))
        fail("CORVANA:vq:NoGuiApplication", "Images and text need a Qt application that supports graphics.");
    messages.clear();
    handlerBefore_ = qInstallMessageHandler(keepMessage);
    if (!application) startApplication();
}

QtScope::~QtScope() { qInstallMessageHandler(handlerBefore_); }

bool QtScope::heard(const char* text) const { return !messages.filter(text).isEmpty(); }

}  // namespace corvana
