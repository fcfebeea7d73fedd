// SPDX-License-Identifier: GPL-3.0-or-later
// Formatting and following the log for the terminal front end.
#include "frontends/tty/log_echo.h"

#include <algorithm>
#include <string_view>

#include "core/util/display_width.h"

namespace hedgeloom {

namespace {

// A colour of the theme at each depth: red, green and blue; the nearest of the 256-colour
// palette; the nearest of the 16 basic colours (30-37 and their bright forms 90-97).
struct Colour {
  std::string_view rgb;
  std::string_view palette;
  std::string_view basic;
};
// clang-format off
constexpr Colour kBright = {"201;209;217", "252", "97"};  // #C9D1D9
constexpr Colour kBlue   = {"121;192;255", "111", "94"};  // #79C0FF
constexpr Colour kGreen  = {"126;231;135", "114", "92"};  // #7EE787
constexpr Colour kYellow = {"242;204;96",  "221", "93"};  // #F2CC60
constexpr Colour kRed    = {"255;123;114", "209", "91"};  // #FF7B72
constexpr Colour kDim    = {"110;118;129", "243", "90"};  // #6E7681

// The log kinds' colours; a kind without its own colour is dim.
struct KindColour {
  std::string_view kind;
  Colour colour;
};
constexpr KindColour kKindColours[] = {
    {LogKind::cmd,     kBright},
    {LogKind::system,  kBlue},
    {LogKind::success, kGreen},
    {LogKind::warning, kYellow},
    {LogKind::error,   kRed},
};
// clang-format on
constexpr std::string_view kUnderline = "\x1b[4m";
constexpr std::string_view kReset = "\x1b[0m";

// The code that sets `colour` as the foreground at `depth`; empty for none.
std::string foreground(const Colour& colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::none:
      return {};
    case ColourDepth::basic16:
      return "\x1b[" + std::string(colour.basic) + "m";
    case ColourDepth::palette256:
      return "\x1b[38;5;" + std::string(colour.palette) + "m";
    case ColourDepth::trueColour:
      return "\x1b[38;2;" + std::string(colour.rgb) + "m";
  }
  return {};
}

const Colour& colourOf(std::string_view kind) {
  for (const KindColour& entry : kKindColours) {
    if (entry.kind == kind) return entry.colour;
  }
  return kDim;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

ColourDepth chooseColourDepth(const ColourEnvironment& env) {
  if (env.choice == "never") return ColourDepth::none;
  const bool dumb = env.term.empty() || env.term == "dumb";
  if (env.choice != "always" && (!env.outputIsTerminal || dumb || !env.noColor.empty())) {
    return ColourDepth::none;
  }
  if (env.colorTerm == "truecolor" || env.colorTerm == "24bit") return ColourDepth::trueColour;
  if (endsWith(env.term, "-256color")) return ColourDepth::palette256;
  return ColourDepth::basic16;
}

std::string formatLogLine(const LogLine& line, const EchoStyle& style) {
  std::string out;
  if (style.kinds) out += line.kind + "\t";
  const bool coloured = style.colour != ColourDepth::none;
  out += foreground(colourOf(line.kind), style.colour);
  // Log texts may come from the save file or the network: they must not drive the terminal.
  out += printableText(line.text);
  if (line.url && line.text.find(*line.url) == std::string::npos) {
    out += " ";
    if (coloured) out += kUnderline;
    out += printableText(*line.url);
  }
  if (coloured) out += kReset;
  return out;
}

std::string promptText(ColourDepth colour) {
  if (colour == ColourDepth::none) return "pm ~/jobs $ ";
  // Colour codes between two \1 characters take no room on the line for the line editor.
  const auto hidden = [](std::string_view code) {
    std::string text(1, '\1');
    text += code;
    text += '\1';
    return text;
  };
  return hidden(foreground(kGreen, colour)) + "pm " + hidden(foreground(kBlue, colour)) +
         "~/jobs " + hidden(foreground(kYellow, colour)) + "$" + hidden(kReset) + " ";
}

}  // namespace hedgeloom
