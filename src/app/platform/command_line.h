// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line conventions both programs keep: --help and --version, and a clear error with
// status 2 for anything they do not know.
#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace hedgeloom {

// Parses `arguments` (the program's name first) with `parser`, to which the program has added
// its own options, plus --help and --version. Returns the status to leave with when the program
// should not go on: 0 after printing the help or the version to standard output, 2 after an error
// message on standard error. Works before any application object exists.
std::optional<int> parseCommandLine(QCommandLineParser& parser, const QStringList& arguments);

// Adds the options the toolkit takes out of the command line itself (-platform, -style,
// -qwindowgeometry and the rest, with one dash), hidden from --help, so that a window program can
// check its command line before the toolkit starts.
void addToolkitOptions(QCommandLineParser& parser);

// The arguments of main() as a list, for use before an application object exists.
QStringList argumentList(int argc, char** argv);

}  // namespace hedgeloom
