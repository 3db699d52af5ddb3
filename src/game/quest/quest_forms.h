#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

/// One quest of the tutorial chain. `state`: -1 off the board, 1 the step the
/// player is on (the board can also show 0 and 2).
struct Tutorial_quest_form {
  int state = -1;
  std::string summary;
  std::string type;

  Tutorial_quest_form() = default;
  /// The parameter order differs from the field order on purpose: it is the order the tables are written in.
  Tutorial_quest_form(int state_, std::string type_, std::string summary_)
      : state(state_), summary(std::move(summary_)), type(std::move(type_)) {}
  bool operator==(const Tutorial_quest_form&) const = default;
};

/// One daily quest. `state`: -1 not handed out or claimed, 0 new, 1 opened,
/// 2 done and claimable. `person` indexes the giver pictures (1 father, 2 shopkeeper).
struct Daily_quest_form {
  int state = -1;
  std::string summary;
  std::string type;
  int person = 1;
  std::string text;
  std::string todo;
  std::string reward;

  Daily_quest_form() = default;
  Daily_quest_form(int state_, std::string summary_, std::string type_, int person_, std::string text_, std::string todo_,
                   std::string reward_)
      : state(state_),
        summary(std::move(summary_)),
        type(std::move(type_)),
        person(person_),
        text(std::move(text_)),
        todo(std::move(todo_)),
        reward(std::move(reward_)) {}
  bool operator==(const Daily_quest_form&) const = default;
};

/// The wrapper the tutorial list is stored through: {"tutorial_list":[...]}.
class Tutorial_Serialization {
 public:
  explicit Tutorial_Serialization(std::vector<Tutorial_quest_form> tutorial_list) : tutorial_list_(std::move(tutorial_list)) {}
  const std::vector<Tutorial_quest_form>& toList() const { return tutorial_list_; }

 private:
  std::vector<Tutorial_quest_form> tutorial_list_;
};

/// The wrapper the daily list is stored through: {"daily_list":[...]}.
class Daily_Serialization {
 public:
  explicit Daily_Serialization(std::vector<Daily_quest_form> daily_list) : daily_list_(std::move(daily_list)) {}
  const std::vector<Daily_quest_form>& toList() const { return daily_list_; }

 private:
  std::vector<Daily_quest_form> daily_list_;
};

}  // namespace game
