#include "services/qt/qt_scope.h"

#include <clocale>
#include <string>

#include <QGuiApplication>
#include <QStringList>

#include <corvana/errors.h>

namespace corvana {
namespace {

thread_local QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); }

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
