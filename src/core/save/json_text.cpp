// SPDX-License-Identifier: GPL-3.0-or-later
// Depth- and size-bounded JSON reading and the save file's text encoding.
#include "core/save/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace hedgeloom {

namespace {

// Bytes of text a number takes, as the writer prints it.
std::size_t digitsOf(uint64_t value) {
  std::size_t digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// Builds the document from the parser's events, one step per event: no step looks back over the
// values already built, so any shape reads in linear time. Keys named twice are found as they are
// inserted. With a member budget, each member of the root object is built only while its text
// fits; a member over it is dropped at once and the rest of its events are only counted.
class BoundedBuilder {
 public:
  BoundedBuilder(int maxDepth, const MemberBudget* budget) : maxDepth_(maxDepth), budget_(budget) {}

  bool null() { return scalar(Json(nullptr), 4); }
  bool boolean(bool value) { return scalar(Json(value), value ? 4 : 5); }
  bool number_integer(Json::number_integer_t value) {
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return scalar(Json(value), digitsOf(magnitude) + (value < 0 ? 1 : 0));
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    return scalar(Json(value), digitsOf(value));
  }
  bool number_float(Json::number_float_t value, const std::string& text) {
    return scalar(Json(value), text.size());
  }
  bool string(std::string& value) {
    const std::size_t size = value.size() + 2;
    return scalar(Json(std::move(value)), size);
  }
  // JSON text has no binary values; the parser never reports one.
  bool binary(Json::binary_t&) { return false; }

  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& key) {
    if (skipping_) return true;
    const bool rootMember = budget_ != nullptr && depth_ == 1;
    if (rootMember) {
      allowed_ = (*budget_)(key);
      used_ = 0;
      // A member without any budget is passed over unseen.
      if (allowed_ == 0) {
        memberValue_ = nullptr;
        skipping_ = true;
        return true;
      }
    } else if (!fits(key.size() + 3)) {
      return true;
    }
    auto& object = open_.back()->get_ref<Json::object_t&>();
    auto [entry, inserted] = object.emplace(key, Json());
    if (!inserted) return false;
    slot_ = &entry->second;
    if (rootMember) {
      member_ = key;
      memberValue_ = slot_;
      fits(key.size() + 3);
    }
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception&) {
    return false;
  }

  // Takes the events of the root's members one by one, each parsed on its own: as if the root
  // object had been opened.
  void openRoot() {
    root_ = Json::object();
    open_.assign(1, &root_);
    depth_ = 1;
  }
  // Notes a root member that is left out unread (its text was checked elsewhere): null in the
  // root, named among the left out. False when the root already has the key.
  bool leaveOut(const std::string& key) {
    auto& object = root_.get_ref<Json::object_t&>();
    if (!object.emplace(key, Json()).second) return false;
    leftOut_.push_back(key);
    return true;
  }

  bool takeJustLeftOut() { return std::exchange(justLeftOut_, false); }
  // Ends the member under way, whose events stopped coming after it was left out.
  void endMember() {
    depth_ = 1;
    skipping_ = false;
  }

  bool rootIsObject() const { return rootIsObject_; }
  Json take() { return std::move(root_); }
  std::vector<std::string> takeLeftOut() { return std::move(leftOut_); }

 private:
  bool scalar(Json value, std::size_t size) {
    if (depth_ == 0 && budget_ != nullptr) {
      rootIsObject_ = false;
      return false;
    }
    if (skipping_) {
      if (depth_ == 1) skipping_ = false;  // the member passed over was this one value
      return true;
    }
    if (fits(size + 1)) place(std::move(value));
    if (depth_ == 1) skipping_ = false;  // a member that was this one value has ended
    return true;
  }

  bool open(Json container) {
    if (depth_ == 0 && budget_ != nullptr && !container.is_object()) {
      rootIsObject_ = false;
      return false;
    }
    ++depth_;
    if (skipping_ || !fits(3)) return true;
    if (depth_ > maxDepth_) {
      if (budget_ == nullptr || depth_ <= 1) return false;
      leaveMemberOut();
      return true;
    }
    open_.push_back(place(std::move(container)));
    return true;
  }

  bool close() {
    --depth_;
    if (!skipping_) open_.pop_back();
    if (depth_ == 1) skipping_ = false;
    return true;
  }

  // Puts `value` where the next value goes and says where it went.
  Json* place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      auto& array = parent.get_ref<Json::array_t&>();
      array.push_back(std::move(value));
      return &array.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }

  // Counts `size` bytes of text against the root member under way: false, with the member left
  // out, once they no longer fit. Always true outside a budgeted member.
  bool fits(std::size_t size) {
    if (budget_ == nullptr || depth_ == 0 || memberValue_ == nullptr) return true;
    used_ += size;
    if (used_ <= allowed_) return true;
    leaveMemberOut();
    return false;
  }

  // Drops what was built of the member under way; its remaining events are only counted.
  void leaveMemberOut() {
    skipping_ = true;  // until the member ends
    open_.resize(1);
    *memberValue_ = nullptr;
    memberValue_ = nullptr;
    leftOut_.push_back(std::move(member_));
    justLeftOut_ = true;
  }

  const int maxDepth_;
  const MemberBudget* budget_;
  Json root_;
  std::vector<Json*> open_;  // the containers being filled, outermost first
  Json* slot_ = nullptr;     // where the value after the last key goes
  int depth_ = 0;            // containers open, also those only counted
  bool rootIsObject_ = true;
  // The root member under way, with a budget: where it is built and how much of it fits.
  std::string member_;
  Json* memberValue_ = nullptr;
  std::size_t used_ = 0;
  std::size_t allowed_ = 0;
  bool skipping_ = false;  // the rest of the member under way is only counted
  std::vector<std::string> leftOut_;
  bool justLeftOut_ = false;  // a member was left out since the last takeJustLeftOut
};

// Passes a member's events to the builder and stops the parse once the member is left out: its
// text was checked in full before, so the rest of it need not be read again.
class StopWhenLeftOut {
 public:
  explicit StopWhenLeftOut(BoundedBuilder& builder) : builder_(builder) {}

  bool null() { return go(builder_.null()); }
  bool boolean(bool value) { return go(builder_.boolean(value)); }
  bool number_integer(Json::number_integer_t value) { return go(builder_.number_integer(value)); }
  bool number_unsigned(Json::number_unsigned_t value) {
    return go(builder_.number_unsigned(value));
  }
  bool number_float(Json::number_float_t value, const std::string& text) {
    return go(builder_.number_float(value, text));
  }
  bool string(std::string& value) { return go(builder_.string(value)); }
  bool binary(Json::binary_t& value) { return go(builder_.binary(value)); }
  bool start_object(std::size_t size) { return go(builder_.start_object(size)); }
  bool start_array(std::size_t size) { return go(builder_.start_array(size)); }
  bool end_object() { return go(builder_.end_object()); }
  bool end_array() { return go(builder_.end_array()); }
  bool key(std::string& key) { return go(builder_.key(key)); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception&) {
    return false;
  }

  // Whether the parse stopped because the member was left out (not for a fault).
  bool stopped() const { return stopped_; }

 private:
  bool go(bool ok) {
    if (ok && builder_.takeJustLeftOut()) {
      builder_.endMember();
      stopped_ = true;
      return false;
    }
    return ok;
  }

  BoundedBuilder& builder_;
  bool stopped_ = false;
};

// Checks JSON text as the parser above would accept it, without building anything, at about the
// speed of reading it: what the reader passes over (a member with no budget, or one far over its
// budget) costs little, whatever its size. The rules are the parser's: RFC 8259 with valid UTF-8,
// paired surrogates in \u escapes, and numbers that stay finite as doubles.
class TextChecker {
 public:
  explicit TextChecker(std::string_view text) : text_(text) {}

  std::size_t at() const { return at_; }
  bool atEnd() const { return at_ >= text_.size(); }
  char peek() const { return text_[at_]; }
  // Takes `c` when it is next.
  bool take(char c) {
    if (atEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool takeAfterSpace(char c) {
    skipSpace();
    return take(c);
  }
  void skipBom() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
  }
  void skipSpace() {
    while (!atEnd()) {
      const char c = text_[at_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++at_;
      ++spaces_;
    }
  }
  // Spaces passed outside strings so far.
  std::size_t spaces() const { return spaces_; }

  // One string, its decoded text appended to `decoded` when given.
  bool string(std::string* decoded = nullptr) {
    if (!take('"')) return false;
    for (;;) {
      const std::size_t start = at_;
      while (!atEnd()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++at_;
      }
      if (decoded) decoded->append(text_.substr(start, at_ - start));
      if (atEnd()) return false;
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!escape(decoded)) return false;
      } else if (!utf8(decoded)) {
        return false;
      }
    }
  }

  // One value of any kind, however deep.
  bool value() {
    std::vector<bool> open;  // the containers open, innermost last; true for an object
    for (;;) {
      skipSpace();
      if (atEnd()) return false;
      const char c = peek();
      bool ended = true;  // a value ended here
      if (c == '{' || c == '[') {
        ++at_;
        skipSpace();
        if (!take(c == '{' ? '}' : ']')) {
          open.push_back(c == '{');
          if (c == '{' && !memberKey()) return false;
          ended = false;
        }
      } else if (!scalar()) {
        return false;
      }
      if (!ended) continue;
      // After a value: containers close, or a comma leads to the next value.
      for (;;) {
        if (open.empty()) return true;
        skipSpace();
        if (take(',')) {
          if (open.back() && !memberKey()) return false;
          break;
        }
        if (!take(open.back() ? '}' : ']')) return false;
        open.pop_back();
      }
    }
  }

  // A key and its colon, inside an object.
  bool memberKey(std::string* decoded = nullptr) {
    skipSpace();
    if (!string(decoded)) return false;
    skipSpace();
    return take(':');
  }

 private:
  bool scalar() {
    switch (peek()) {
      case '"':
        return string();
      case 't':
        return literal("true");
      case 'f':
        return literal("false");
      case 'n':
        return literal("null");
      default:
        return number();
    }
  }

  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool digit() const { return !atEnd() && text_[at_] >= '0' && text_[at_] <= '9'; }
  // Skips digits; how many.
  std::size_t digits() {
    const std::size_t start = at_;
    while (digit()) ++at_;
    return at_ - start;
  }

  bool number() {
    const std::size_t start = at_;
    take('-');
    if (take('0')) {
    } else if (digit()) {
      digits();
    } else {
      return false;
    }
    const std::size_t wholeDigits = at_ - start;
    bool exponent = false;
    if (take('.') && digits() == 0) return false;
    if (take('e') || take('E')) {
      exponent = true;
      if (!take('+')) take('-');
      if (digits() == 0) return false;
    }
    // A double holds every number with fewer digits before its point and no exponent; the others
    // are converted as the parser does, which refuses one too large to be finite.
    if (!exponent && wholeDigits < 300) return true;
    return finite(text_.substr(start, at_ - start));
  }

  static bool finite(std::string_view token) {
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error == std::errc()) return std::isfinite(value);
    if (error != std::errc::result_out_of_range) return false;
    // Out of range: too large (refused), or too small (read as zero, kept). The number is at least
    // 1 when a digit other than 0 comes before its point and its exponent is not negative enough.
    return tooSmall(token);
  }

  // Whether an out-of-range `token` is below the smallest double rather than above the largest.
  static bool tooSmall(std::string_view token) {
    const std::size_t e = token.find_first_of("eE");
    const std::string_view mantissa = token.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view digitsText = token.substr(e + 1);
      const bool negative = !digitsText.empty() && digitsText.front() == '-';
      if (!digitsText.empty() && (digitsText.front() == '-' || digitsText.front() == '+')) {
        digitsText.remove_prefix(1);
      }
      // Far beyond any double either way; the sign is all that counts.
      constexpr long kFar = 100000;
      for (const char d : digitsText) exponent = std::min(kFar, exponent * 10 + (d - '0'));
      if (negative) exponent = -exponent;
    }
    // The decimal exponent of the first digit other than 0.
    const std::size_t point = mantissa.find('.');
    const std::size_t whole = point == std::string_view::npos ? mantissa.size() : point;
    long first = 0;
    bool found = false;
    for (std::size_t i = 0; i < mantissa.size() && !found; ++i) {
      const char d = mantissa[i];
      if (d < '1' || d > '9') continue;
      found = true;
      first = i < whole ? static_cast<long>(whole - i - 1) : -static_cast<long>(i - whole);
    }
    return !found || first + exponent < 0;
  }

  bool escape(std::string* decoded) {
    ++at_;  // the backslash
    if (atEnd()) return false;
    const char c = text_[at_++];
    char plain = 0;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        plain = c;
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'n':
        plain = '\n';
        break;
      case 'r':
        plain = '\r';
        break;
      case 't':
        plain = '\t';
        break;
      case 'u':
        return unicodeEscape(decoded);
      default:
        return false;
    }
    if (decoded) decoded->push_back(plain);
    return true;
  }

  // Four hex digits; -1 when they are not.
  int hex4() {
    if (text_.size() - at_ < 4) return -1;
    int code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[at_++];
      int v = 0;
      if (h >= '0' && h <= '9') {
        v = h - '0';
      } else if (h >= 'a' && h <= 'f') {
        v = h - 'a' + 10;
      } else if (h >= 'A' && h <= 'F') {
        v = h - 'A' + 10;
      } else {
        return -1;
      }
      code = code * 16 + v;
    }
    return code;
  }

  bool unicodeEscape(std::string* decoded) {
    const int first = hex4();
    if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) return false;
    long code = first;
    if (first >= 0xD800 && first <= 0xDBFF) {
      if (!take('\\') || !take('u')) return false;
      const int second = hex4();
      if (second < 0xDC00 || second > 0xDFFF) return false;
      code = 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }
    if (decoded) appendUtf8(*decoded, code);
    return true;
  }

  static void appendUtf8(std::string& out, long code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  // One character of two to four bytes, each in the ranges of well-formed UTF-8.
  bool utf8(std::string* decoded) {
    const std::size_t start = at_;
    const auto lead = static_cast<unsigned char>(text_[at_++]);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    int more = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    for (int i = 0; i < more; ++i) {
      if (atEnd()) return false;
      const auto next = static_cast<unsigned char>(text_[at_]);
      if (next < low || next > high) return false;
      ++at_;
      low = 0x80;
      high = 0xBF;
    }
    if (decoded) decoded->append(text_.substr(start, at_ - start));
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t spaces_ = 0;
};

// The builder counts at least a sixth of a member's text outside spaces (an escape of six
// characters may stand for one byte): a member with more than this many times its budget of such
// text is left out for sure, and is only checked.
constexpr std::size_t kSurelyOverBudget = 6;

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, int maxDepth) {
  BoundedBuilder builder(maxDepth, nullptr);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return builder.take();
}

std::optional<BoundedRoot> parseBoundedRoot(std::string_view text, const MemberBudget& budget,
                                            int maxDepth) {
  // The root is walked here, each member checked at reading speed first; only the members that
  // get built are parsed, so what is passed over costs little.
  std::size_t allowed = 0;
  const MemberBudget memberBudget = [&allowed](std::string_view) { return allowed; };
  BoundedBuilder builder(maxDepth, &memberBudget);
  builder.openRoot();
  TextChecker checker(text);
  checker.skipBom();
  checker.skipSpace();
  if (!checker.take('{')) return std::nullopt;
  checker.skipSpace();
  if (!checker.take('}')) {
    do {
      std::string key;
      if (!checker.memberKey(&key)) return std::nullopt;
      allowed = budget(key);
      checker.skipSpace();
      const std::size_t start = checker.at();
      const std::size_t spacesBefore = checker.spaces();
      if (!checker.value()) return std::nullopt;
      const std::size_t length = checker.at() - start;
      if (allowed == 0) continue;  // passed over unseen
      const std::size_t solid = length - (checker.spaces() - spacesBefore);
      if (solid / kSurelyOverBudget > allowed) {
        if (!builder.leaveOut(key)) return std::nullopt;
        continue;
      }
      if (!builder.key(key)) return std::nullopt;
      if (builder.takeJustLeftOut()) {  // its key alone is over the budget
        builder.endMember();
        continue;
      }
      const std::string_view member = text.substr(start, length);
      StopWhenLeftOut events(builder);
      if (!Json::sax_parse(member.begin(), member.end(), &events) && !events.stopped()) {
        return std::nullopt;
      }
    } while (checker.takeAfterSpace(','));
    if (!checker.takeAfterSpace('}')) return std::nullopt;
  }
  checker.skipSpace();
  if (!checker.atEnd()) return std::nullopt;
  BoundedRoot root;
  root.value = builder.take();
  root.leftOut = builder.takeLeftOut();
  return root;
}

std::string encodeJsonText(const Json& value) {
  return value.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::string encodeCompactJsonText(const Json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

}  // namespace hedgeloom
