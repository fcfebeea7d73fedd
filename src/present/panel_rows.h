// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the shop, tools, kitchen and inventory lists as plain values: what a row shows, how
// it is toned, and what a click on it does. The window draws them; the terminal prints them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace hedgeloom {

// The colour role of a text; each front end maps it to its own palette.
enum class Tone { body, bright, dim, faint, green, yellow, blue, red, amber };

// What a click on a row does, as values so row lists can be compared and tested. The parts run
// in this order: seed selection, sub-tab choices, tab choice, command (echoed), log line.
struct RowAction {
  std::optional<std::string> selectSeed = std::nullopt;
  std::optional<std::string> shopMode = std::nullopt;
  std::optional<std::string> toolsMode = std::nullopt;
  std::optional<std::string> kitchenMode = std::nullopt;
  std::optional<std::string> view = std::nullopt;
  std::optional<std::string> command = std::nullopt;
  std::optional<std::pair<std::string, std::string>> log = std::nullopt;  // text, kind

  bool empty() const {
    return !selectSeed && !shopMode && !toolsMode && !kitchenMode && !view && !command && !log;
  }
  bool operator==(const RowAction&) const = default;
};

// One list row: emoji, name, grey detail, toned value, state flags, tooltip and clicks.
struct PanelRowModel {
  std::string emoji = {};
  std::string title = {};
  std::optional<std::string> meta = std::nullopt;
  std::string value = {};
  Tone valueTone = Tone::body;
  bool locked = false;  // not yet available; drawn at 62 %
  bool faded = false;   // available but not usable now; drawn at 45 % unless locked
  std::optional<std::string> tooltip = std::nullopt;
  // What the thing does, for the terminal's rows, which have no tooltips (the effect of an
  // upgrade's next tier); the window shows it in the tooltip instead.
  std::optional<std::string> effect = std::nullopt;
  RowAction tap = {};
  std::optional<RowAction> shiftTap = std::nullopt;  // the bulk variant; plain `tap` when unset

  // The opacity the whole row is drawn at.
  double opacity() const { return locked ? 0.62 : faded ? 0.45 : 1.0; }
  // What a click does with Shift held or not.
  const RowAction& actionFor(bool shift) const { return shift && shiftTap ? *shiftTap : tap; }
  bool operator==(const PanelRowModel&) const = default;
};

struct PanelSectionModel {
  std::string title;
  bool operator==(const PanelSectionModel&) const = default;
};

struct PanelEmptyModel {
  std::string text;
  bool operator==(const PanelEmptyModel&) const = default;
};

// One entry of a tab's list, top to bottom.
using PanelEntry = std::variant<PanelSectionModel, PanelEmptyModel, PanelRowModel>;

// A money reward as the rows show it: "+30$".
std::string creditGainText(int64_t credits);

}  // namespace hedgeloom
