// The help command: which page a typed line prints, with every line's own kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/router.h"
#include "core/l10n/help.h"
#include "core/l10n/l10n.h"
#include "core/log_line_printer.h"

namespace hedgeloom {
namespace {

class HelpCommandTest : public ::testing::Test {
 protected:
  HelpCommandTest() : router(ctx) { ctx.state.slots.resize(24); }
  ~HelpCommandTest() override { L10n::setInitial(AppLang::en); }

  std::vector<GameLogLine> logged() const {
    std::vector<GameLogLine> out;
    for (const auto& line : ctx.log.lines()) out.push_back({line.text, line.kind});
    return out;
  }

  CommandContext ctx;
  CommandRouter router;
};

TEST_F(HelpCommandTest, PrintsThePageTheFirstArgumentNames) {
  struct Case {
    const char* line;
    AppLang lang;
    const char* topic;
  };
  const Case cases[] = {
      {"help", AppLang::en, "overview"},       {"?", AppLang::en, "overview"},
      {"help help", AppLang::en, "overview"},  {"HELP topics", AppLang::en, "overview"},
      {"help SOIL", AppLang::en, "soil"},      {"? soil types", AppLang::en, "soil"},
      {"help commands", AppLang::en, "cmds"},  {"help", AppLang::pl, "overview"},
      {"help Pantry", AppLang::pl, "kitchen"},
  };
  for (const Case& c : cases) {
    ctx.log.clear();
    L10n::setInitial(c.lang);
    router.run(c.line, false);
    // Every page line is logged in order with its own kind.
    EXPECT_EQ(logged(), helpTopic(c.lang, c.topic, XpProgress{})) << c.line;
  }
}

TEST_F(HelpCommandTest, UnknownTopicIsLoweredAndAnsweredWithAHint) {
  router.run("help NonSense");
  const std::vector<GameLogLine> expected = {
      {"$ help NonSense", "cmd"},
      {"unknown help topic \"nonsense\"", "error"},
      {"try: help · help upgrades · help stats · help cmds", "dim"},
  };
  EXPECT_EQ(logged(), expected);
}

}  // namespace
}  // namespace hedgeloom
