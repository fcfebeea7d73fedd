// SPDX-License-Identifier: GPL-3.0-or-later
// The tabs as text: the same rows the window draws, laid out in aligned columns.
#include "present/tab_text.h"

#include <algorithm>
#include <utility>

#include "core/commands/command_context.h"
#include "core/content/soils.h"
#include "core/garden/field.h"
#include "core/garden/grow.h"
#include "core/garden/soil.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/display_width.h"
#include "core/util/saturating.h"
#include "core/util/text.h"
#include "present/kitchen_rows.h"
#include "present/plot_face.h"
#include "present/seed_stock.h"
#include "present/tabs.h"
#include "present/text_table.h"

namespace hedgeloom {

namespace {

using Lines = std::vector<std::string>;

// clang-format off
constexpr int kFieldColumns  = 8;   // plots per row of the map
constexpr int kMinPlotCells  = 4;   // a plot number and an emoji
// Eight plots of 9 cells with seven blanks between them fill 79 cells, so from 79 columns on the
// map stops growing and the rest of the row stays free.
constexpr int kMaxPlotCells  = 9;
// Passing this as the width makes layoutTable neither drop nor squeeze a column, which gives the
// natural width of a table to compare with the real terminal.
constexpr int kUnlimited     = 1 << 20;  // a width no table reaches
constexpr int kOrderIndent   = 2;        // the order line of a customer on a narrow terminal
// clang-format on

// `text` as one row: anything that could drive the terminal replaced, cut to the width. Texts
// from the save (a customer's name, a quest label) pass through here or through the table and
// wrap helpers, which clean them the same way.
std::string cutLine(std::string_view text, int columns) {
  // Cleaning comes before cutting, so the width is measured on the characters that are really
  // printed.
  return cutToWidth(printableText(text), columns);
}

// "── shop ── [buy] · sell": the tab and its sub-tabs, the current one in brackets; on a narrow
// terminal the shorter "shop: [buy] · sell".
std::string heading(const TabDef& tab, const SubtabDef* current, int columns) {
  std::string choices;
  for (const SubtabDef& subtab : tab.subtabs) {
    if (!choices.empty()) choices += " · ";
    const std::string label = msg(subtab.labelKey);
    choices += &subtab == current ? "[" + label + "]" : label;
  }
  const std::string label = msg(tab.labelKey);
  std::string line = "── " + label + " ──" + (choices.empty() ? "" : " " + choices);
  if (displayWidth(line) > columns && !choices.empty()) line = label + ": " + choices;
  return cutLine(line, columns);
}

void append(Lines& lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// An emoji cell two cells wide, whatever the emoji's own width.
std::string emojiCell(const std::string& emoji) {
  return padToWidth(printableText(emoji), 2);
}

// Panel rows as a table: emoji, name, detail, effect, value, and the command a click runs (left
// out on narrow terminals). When the effects make the rows too wide, each effect gets a line of
// its own under its row.
Lines rowTable(const std::vector<const PanelRowModel*>& rows, int columns) {
  // The order of these six cells is a contract with the rest of the function: index 3 is the
  // effect, the last is the command, and `layout` describes the columns in the same order.
  std::vector<std::vector<std::string>> cells;
  bool effects = false;
  for (const PanelRowModel* row : rows) {
    cells.push_back({emojiCell(row->emoji), row->title, row->meta.value_or(""),
                     row->effect.value_or(""), row->value,
                     row->tap.command ? "› " + *row->tap.command : ""});
    effects = effects || row->effect;
  }
  // When space runs out the commands go first, then the title is squeezed down to 6 cells, then
  // the detail down to 4. The effect and the value have no shrink order, so they keep their full
  // width until whole rows are cut.
  const std::vector<TextColumn> layout = {{.gapBefore = 0},
                                          {.gapBefore = 1, .minWidth = 6, .shrinkOrder = 0},
                                          {.minWidth = 4, .shrinkOrder = 1},
                                          {},
                                          {.alignRight = true},
                                          {.optional = true}};
  if (!effects) return layoutTable(cells, layout, columns);
  // The fit is measured without the commands, because layoutTable gives those up anyway. A table
  // of 90 cells with commands and 70 without still gets one line per row on an 80-column terminal.
  std::vector<std::vector<std::string>> withoutCommands = cells;
  for (auto& row : withoutCommands) row.back().clear();
  const Lines natural = layoutTable(withoutCommands, layout, kUnlimited);
  const bool fits = std::all_of(natural.begin(), natural.end(), [&](const std::string& line) {
    return displayWidth(line) <= columns;
  });
  if (fits) return layoutTable(cells, layout, columns);

  // With its cells cleared the effect column has no width, and layoutTable leaves it out together
  // with its gap. The texts are still read from `cells` below.
  std::vector<std::vector<std::string>> narrow = cells;
  for (auto& row : narrow) row[3].clear();
  const Lines lines = layoutTable(narrow, layout, columns);
  Lines out;
  // layoutTable returns exactly one line per row in the same order, which is what lets `lines[i]`
  // and `cells[i]` be paired here.
  for (size_t i = 0; i < rows.size(); ++i) {
    out.push_back(lines[i]);
    // Three blanks are the two cells of the emoji plus the gap of one, so the effect starts under
    // the name.
    if (!cells[i][3].empty()) out.push_back(cutLine("   " + cells[i][3], columns));
  }
  return out;
}

// Sections in upper case, notes as they are, and each run of rows as one aligned table.
Lines entryLines(const std::vector<PanelEntry>& entries, int columns) {
  Lines lines;
  // Holds pointers into `entries`, so the caller's vector must stay alive and unchanged until the
  // last flush.
  std::vector<const PanelRowModel*> run;
  const auto flush = [&] {
    if (run.empty()) return;
    append(lines, rowTable(run, columns));
    run.clear();
  };
  for (const PanelEntry& entry : entries) {
    if (const auto* row = std::get_if<PanelRowModel>(&entry)) {
      run.push_back(row);
      continue;
    }
    // The collected rows must be written before the section or note that ends them, or the heading
    // would land above the rows of the section before it. It also means that the columns of each
    // run are sized on their own.
    flush();
    if (const auto* section = std::get_if<PanelSectionModel>(&entry)) {
      lines.push_back(cutLine(toUpperText(section->title), columns));
    } else if (const auto* note = std::get_if<PanelEmptyModel>(&entry)) {
      append(lines, wrapText(note->text, columns));
    }
  }
  // A list that ends in rows has no later entry to trigger the flush, so without this call its
  // last table would be lost.
  flush();
  return lines;
}

// ---- garden ----

Lines stockLines(const CommandContext& ctx, int columns) {
  Lines lines = {cutLine(msg("ui_stock"), columns)};
  std::vector<std::vector<std::string>> cells;
  for (const std::string& id : stockIds(ctx.state)) {
    const SeedButtonFace face = seedButtonFace(ctx.state, id);
    // With no seed selected the optional is empty and equals no id, so each row gets the blank
    // marker and the names stay in the same place.
    const bool selected = ctx.selectedSeed == id;
    cells.push_back(
        {selected ? "▸" : " ", emojiCell(face.emoji), face.name, "×" + std::to_string(face.count)});
  }
  if (cells.empty()) {
    append(lines, wrapText(msg("ui_buy_plants"), columns));
    return lines;
  }
  append(lines, layoutTable(cells,
                            {{.gapBefore = 0},
                             {.gapBefore = 0},
                             {.gapBefore = 1, .minWidth = 4, .shrinkOrder = 0},
                             {.alignRight = true}},
                            columns));
  return lines;
}

// The four lines of one plot in the map: number and symbol; time left, READY or the dig cost;
// the pest, water, fertilizer, companion and bee markers; soil and mood.
std::vector<std::string> plotCell(const GameState& state, int64_t index, TimeMs now, int cells) {
  // `index` counts from 0 and must lie inside `state.slots`; the number shown to the player is one
  // higher.
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  const PlotFace face = plotFace(state, index, now);
  const std::string number = std::to_string(index + 1);
  // Single digits get a blank in front so that the symbols line up: " 7" takes as much room as
  // "12".
  std::string top = (number.size() < 2 ? " " : "") + number + face.symbol;
  std::string status;
  std::string markers;
  switch (plot.type) {
    case SlotType::empty:
      break;
    case SlotType::obstacle:
      status = face.caption;
      break;
    case SlotType::plant: {
      // The order of these tests decides what wins. A ripe plant with pests is not shown as ready
      // but falls through to the shoo countdown or the spray hint, and the growing time is left
      // for plants with neither.
      if (face.ready && !face.pests) {
        const std::string ready = msg("stats_ready");
        // The translated word can be wider than the plot. A word of five cells fits a plot of 5
        // but becomes the check mark in a plot of 4.
        status = displayWidth(ready) <= cells ? ready : "✓";
      } else if (face.shooHand) {
        // The dereference relies on plotFace setting `shooHand` only while `shooUntil` holds a
        // time.
        status = formatDur(saturatingSub(*plot.shooUntil, now));
      } else if (face.pests) {
        status = msg("plot_meta_spray");
      } else {
        status = formatDur(plotRemainingMs(state, index, now));
      }
      // Markers are gathered apart from the status, so a ready plant still shows its water and
      // neighbours. They are joined without blanks, and fieldLines fits them to the width of the
      // plot.
      if (face.shooHand) markers += "✋";
      if (plot.waters > 0) markers += "💧" + std::to_string(plot.waters);
      if (plot.fert) markers += "✦";
      if (hasCompanion(state, index)) markers += "🤝";
      if (hasHiveNeighbor(state, index)) markers += "🐝";
      break;
    }
  }
  // Soil and mood are given for empty plots and obstacles too, so the fourth line does not depend
  // on a plant. The four entries must match the four row lines in fieldLines.
  return {top, status, markers, getSoil(plot).emoji + getMood(plot).emoji};
}

// Lays out the map in blocks of eight plots, each block being up to four text lines that are built
// side by side from the results of plotCell.
Lines fieldLines(const GameState& state, TimeMs now, int columns) {
  // Eight plots of c cells and seven blanks take 8c + 7 columns, which solved for c gives this
  // formula. At 60 columns it is 61 / 8 - 1 = 6, so a row takes 55. Below 39 columns the minimum
  // of 4 no longer fits, and cutLine trims the right edge.
  const int cells = std::clamp((columns + 1) / kFieldColumns - 1, kMinPlotCells, kMaxPlotCells);
  Lines lines;
  const int64_t plots = std::ssize(state.slots);
  for (int64_t first = 0; first < plots; first += kFieldColumns) {
    std::vector<std::string> rowLines(4);
    // The last block may be short: 20 plots give blocks of 8, 8 and 4.
    for (int64_t index = first; index < std::min(plots, first + kFieldColumns); ++index) {
      const std::vector<std::string> cell = plotCell(state, index, now, cells);
      for (size_t i = 0; i < rowLines.size(); ++i) {
        if (index > first) rowLines[i] += ' ';
        // Blank cells are padded as well; otherwise the times and markers of later plots would
        // slide left under the wrong number.
        rowLines[i] += padToWidth(printableText(cell[i]), cells);
      }
    }
    // The padding has turned even a line without content into blanks, so the trimming has to come
    // before the test for an empty line.
    for (std::string& line : rowLines) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      // A row of empty plots has no times or markers; its blank lines would only stretch the map.
      if (!line.empty()) lines.push_back(cutLine(line, columns));
    }
  }
  return lines;
}

// The soils and moods found on the field, in table order: "🟫 Loam · 🟨 Sand · 🟢 Fresh".
std::string soilLegend(const GameState& state) {
  std::string legend;
  const auto add = [&](const std::string& emoji, const std::string& name) {
    legend += (legend.empty() ? "" : " · ") + emoji + " " + name;
  };
  // Walking the definitions and searching the plots for each, rather than the other way round,
  // names a soil once however many plots have it and keeps the order independent of the field.
  for (const auto& [id, soil] : soilDefs()) {
    const bool used = std::any_of(state.slots.begin(), state.slots.end(),
                                  [&](const PlotSlot& plot) { return getSoil(plot).id == id; });
    if (used) add(soil.emoji, soilName(id));
  }
  for (const std::string& id : moodOrder()) {
    const bool used = std::any_of(state.slots.begin(), state.slots.end(),
                                  [&](const PlotSlot& plot) { return getMood(plot).id == id; });
    // The order list and the definitions are looked up separately, so an id without a definition
    // is skipped instead of being dereferenced.
    const SoilMoodDef* mood = findMood(id);
    if (used && mood) add(mood->emoji, moodName(id));
  }
  return legend;
}

}  // namespace

Lines gardenTextRows(const CommandContext& ctx, int columns) {
  Lines lines = stockLines(ctx, columns);
  lines.emplace_back();
  append(lines, fieldLines(ctx.state, ctx.now(), columns));
  lines.emplace_back();
  append(lines, wrapText(soilLegend(ctx.state), columns));
  append(lines, wrapText(msg("txt_field_legend"), columns));
  append(lines, wrapText(msg("txt_field_hint"), columns));
  return lines;
}

// ---- kitchen ----

Lines cookTextRows(const CommandContext& ctx, int columns) {
  Lines lines = {cutLine(toUpperText(burnersHeading(ctx.state)), columns)};
  std::vector<std::vector<std::string>> cells;
  for (const BurnerRowModel& burner : burnerRows(ctx.state, ctx.now())) {
    std::string status = burner.status;
    if (burner.burned) status = msg("txt_burner_burned", {{"n", burner.number}});
    if (burner.success) status = msg("txt_burner_ready", {{"n", burner.number}});
    cells.push_back({"🔥" + std::to_string(burner.number), burner.dish, status});
  }
  append(lines, layoutTable(cells,
                            {{.gapBefore = 0},
                             {.gapBefore = 1, .minWidth = 6, .shrinkOrder = 0},
                             {.minWidth = 6, .shrinkOrder = 1}},
                            columns));
  append(lines, entryLines(recipeEntries(ctx.state), columns));
  return lines;
}

Lines counterTextRows(const CommandContext& ctx, int columns) {
  const TimeMs now = ctx.now();
  const std::vector<CustomerCardModel> cards = customerCards(ctx.state, now);
  const std::vector<Customer>& customers = ctx.state.kitchen.counter.customers;
  Lines lines;
  if (cards.empty()) {
    append(lines, wrapText(msg("ui_counter_empty"), columns));
  } else {
    std::vector<std::vector<std::string>> cells;
    for (size_t i = 0; i < cards.size(); ++i) {
      const CustomerCardModel& card = cards[i];
      std::string status = card.status;
      if (card.ready) {
        status =
            msg("txt_customer_ready",
                {{"i", i + 1}, {"left", formatDur(saturatingSub(customers[i].leavesAt, now))}});
      }
      cells.push_back({std::to_string(i + 1), emojiCell(card.face), card.name,
                       card.dishEmoji + " " + card.dishText, card.pay, status});
    }
    const std::vector<TextColumn> oneLine = {{.alignRight = true, .gapBefore = 0},
                                             {.gapBefore = 1},
                                             {.gapBefore = 1},
                                             {},
                                             {.alignRight = true},
                                             {}};
    const Lines wide = layoutTable(cells, oneLine, kUnlimited);
    const bool fits = std::all_of(wide.begin(), wide.end(), [&](const std::string& line) {
      return displayWidth(line) <= columns;
    });
    if (fits) {
      append(lines, wide);
    } else {
      // A narrow terminal gets two lines per customer: who and what they pay, then the order and
      // its state.
      std::vector<std::vector<std::string>> who;
      for (const auto& row : cells) who.push_back({row[0], row[1], row[2], row[4]});
      const Lines whoLines = layoutTable(who,
                                         {{.alignRight = true, .gapBefore = 0},
                                          {.gapBefore = 1},
                                          {.gapBefore = 1, .minWidth = 4, .shrinkOrder = 0},
                                          {.alignRight = true}},
                                         columns);
      const std::string indent(kOrderIndent, ' ');
      for (size_t i = 0; i < cells.size(); ++i) {
        lines.push_back(whoLines[i]);
        lines.push_back(cutLine(indent + cells[i][3] + "  " + cells[i][5], columns));
      }
    }
  }
  append(lines, wrapText(counterStatus(ctx.state), columns));
  lines.push_back(cutLine(toUpperText(msg("ui_ready_dishes")), columns));
  const std::vector<PantryChipModel> chips = pantryChips(ctx.state);
  if (chips.empty()) {
    append(lines, wrapText(msg("ui_pantry_empty"), columns));
  } else {
    std::string line;
    for (const PantryChipModel& chip : chips) line += (line.empty() ? "" : "  ") + chip.text;
    lines.push_back(cutLine(line, columns));
  }
  return lines;
}

std::vector<std::string> tabTextRows(const CommandContext& ctx, int columns) {
  columns = std::max(columns, 1);
  const TabDef& tab = shownTab(ctx.view);
  Lines lines = {heading(tab, shownSubtab(tab, ctx), columns)};
  const TabPage& page = shownPage(tab, ctx);
  append(lines, page.entries ? entryLines(page.entries(ctx.state, ctx.now()), columns)
                             : page.textRows(ctx, columns));
  return lines;
}

std::vector<std::string> fitTextRows(std::vector<std::string> rows, int height, int columns) {
  if (height < 2 || static_cast<int>(rows.size()) <= height) return rows;
  std::vector<std::string> open;
  std::vector<std::string> locked;
  for (std::string& row : rows) {
    (row.find("🔒") != std::string::npos ? locked : open).push_back(std::move(row));
  }
  if (!locked.empty()) {
    // The next row to unlock, its columns run together: "🧅 Onion 🔒 lv2".
    std::string next;
    for (const std::string& word : splitWords(locked.front())) {
      if (word == "—") continue;
      if (!next.empty()) next += ' ';
      next += word;
    }
    open.push_back(cutToWidth(
        msg("txt_rows_locked", {{"n", static_cast<int64_t>(locked.size())}, {"next", next}}),
        columns));
  }
  if (static_cast<int>(open.size()) <= height) return open;
  const auto kept = static_cast<size_t>(height - 1);
  const auto rest = static_cast<int64_t>(open.size() - kept);
  open.resize(kept);
  open.push_back(cutToWidth(msg("txt_rows_more", {{"n", rest}}), columns));
  return open;
}

}  // namespace hedgeloom
