// SPDX-License-Identifier: GPL-3.0-or-later
// Formatting and following the log for the terminal front end.
#include "frontends/tty/log_echo.h"

#include <algorithm>
#include <string_view>

#include "core/util/display_width.h"

namespace hedgeloom {

namespace {

// 24-bit foreground colours of the theme's log kinds; a kind without its own colour is dim.
struct KindColour {
  std::string_view kind;
  std::string_view ansi;
};
// clang-format off
constexpr KindColour kKindColours[] = {
    {"cmd",     "\x1b[38;2;201;209;217m"},  // bright #C9D1D9
    {"system",  "\x1b[38;2;121;192;255m"},  // blue   #79C0FF
    {"success", "\x1b[38;2;126;231;135m"},  // green  #7EE787
    {"warning", "\x1b[38;2;242;204;96m"},   // yellow #F2CC60
    {"error",   "\x1b[38;2;255;123;114m"},  // red    #FF7B72
};
// clang-format on
constexpr std::string_view kDim = "\x1b[38;2;110;118;129m";  // #6E7681
constexpr std::string_view kGreen = "\x1b[38;2;126;231;135m";
constexpr std::string_view kBlue = "\x1b[38;2;121;192;255m";
constexpr std::string_view kYellow = "\x1b[38;2;242;204;96m";
constexpr std::string_view kUnderline = "\x1b[4m";
constexpr std::string_view kReset = "\x1b[0m";

std::string_view colourOf(std::string_view kind) {
  for (const KindColour& entry : kKindColours) {
    if (entry.kind == kind) return entry.ansi;
  }
  return kDim;
}

}  // namespace

std::string formatLogLine(const LogLine& line, const EchoStyle& style) {
  std::string out;
  if (style.kinds) out += line.kind + "\t";
  if (style.colour) out += colourOf(line.kind);
  // Log texts may come from the save file or the network: they must not drive the terminal.
  out += printableText(line.text);
  if (line.url && line.text.find(*line.url) == std::string::npos) {
    out += " ";
    if (style.colour) out += kUnderline;
    out += printableText(*line.url);
  }
  if (style.colour) out += kReset;
  return out;
}

std::string promptText(bool colour) {
  if (!colour) return "pm ~/jobs $ ";
  // Colour codes between two \1 characters take no room on the line for the line editor.
  const auto hidden = [](std::string_view code) {
    std::string text(1, '\1');
    text += code;
    text += '\1';
    return text;
  };
  return hidden(kGreen) + "pm " + hidden(kBlue) + "~/jobs " + hidden(kYellow) + "$" +
         hidden(kReset) + " ";
}

}  // namespace hedgeloom
