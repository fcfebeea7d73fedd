// SPDX-License-Identifier: GPL-3.0-or-later
// Depth- and size-bounded JSON reading and the save file's text encoding.
#include "core/save/json_text.h"

#include <cstdint>
#include <limits>
#include <utility>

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
};

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, int maxDepth) {
  BoundedBuilder builder(maxDepth, nullptr);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return builder.take();
}

std::optional<BoundedRoot> parseBoundedRoot(std::string_view text, const MemberBudget& budget,
                                            int maxDepth) {
  BoundedBuilder builder(maxDepth, &budget);
  if (!Json::sax_parse(text.begin(), text.end(), &builder) || !builder.rootIsObject()) {
    return std::nullopt;
  }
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
