// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the command line of both programs.
#include "app/platform/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <string>

#include "app/update/update_check.h"

namespace hedgeloom {

// Turns the raw arguments into either an exit status or a parser filled with values for the caller
// to read. The argument list comes from argumentList(), and a window program first calls
// addToolkitOptions() on the same parser, since an option not yet added when parsing starts counts
// as an error. Errors are checked before help and version, so "--help extra" ends with 2 and
// prints no help.
std::optional<int> parseCommandLine(QCommandLineParser& parser, const QStringList& arguments) {
  // The folder is dropped: "/usr/bin/foo" gives "foo", which then stands in the messages, the help
  // and the version line.
  const QString program =
      arguments.isEmpty() ? QStringLiteral("hedgeloom") : QFileInfo(arguments.first()).fileName();
  QCoreApplication::setApplicationName(program);
  QCoreApplication::setApplicationVersion(QString::fromStdString(std::string(currentVersion())));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  // parse() only reports failure, whereas process() would print and end the program itself, taking
  // the status out of the caller's hands.
  if (!parser.parse(arguments)) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", qPrintable(program),
                 qPrintable(parser.errorText()), qPrintable(program));
    return 2;
  }
  if (!parser.positionalArguments().isEmpty()) {
    std::fprintf(stderr, "%s: unexpected argument '%s'\nTry '%s --help' for more information.\n",
                 qPrintable(program), qPrintable(parser.positionalArguments().first()),
                 qPrintable(program));
    return 2;
  }
  // addHelpOption() also registers --help-all as a separate option, so it needs its own test. Help
  // wins when --version is given too.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    // Without an application object the usage line does not know the program's name.
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), program);
    std::fputs(qPrintable(text), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("%s %s\n", qPrintable(program), std::string(currentVersion()).c_str());
    return 0;
  }
  return std::nullopt;
}

void addToolkitOptions(QCommandLineParser& parser) {
  // Those of the application, the windowing system and X11, as the toolkit documents them.
  static const char* const kWithValue[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qmljsdebugger",
                                           "qwindowgeometry",
                                           "qwindowicon",
                                           "qwindowtitle",
                                           "session",
                                           "display",
                                           "geometry",
                                           "style",
                                           "stylesheet",
                                           "name",
                                           "title",
                                           "visual",
                                           "ncols",
                                           "cmap",
                                           "im",
                                           "inputstyle",
                                           "fontengine"};
  static const char* const kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
  // By default "-style" would be read as the short options s, t, y, l and e. The mode holds for
  // the whole parser, so the program's own short options can't be bundled behind one dash either.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const char* name : kWithValue) {
    // The value name makes the option consume a value. Without it, "fusion" in "-style fusion"
    // would be left as a positional argument and refused by parseCommandLine().
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// Decodes each argument from the locale's 8-bit encoding. With argc 0 the list is empty, and
// parseCommandLine() falls back to a fixed program name.
QStringList argumentList(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace hedgeloom
