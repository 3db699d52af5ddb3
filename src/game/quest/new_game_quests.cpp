/*
 * Builds the records a new game starts with: a short tutorial chain and one daily quest for each
 * day. The daily quests come from a constant table whose row order is the calendar, and
 * new_daily_quests turns each row into a record that owns its strings; the tutorial records are
 * written out directly. Nothing is cached between calls, so a caller gets fresh vectors it may
 * move from, as quest_Data does when it fills its lists. Every record leaves here with state -1,
 * which keeps it off the board until other code changes the state.
 */
#include "game/quest/new_game_quests.h"

#include <array>

namespace game {

namespace {

// Passed as the type of each tutorial record, the line the board writes to type_text, so one edit
// relabels the whole chain.
constexpr const char* kTutorialType = "Dad's Teachings";

// The braces in kDailyRows fill these fields by position: swapping summary and type would still
// compile, as both are strings. The array is sized by kDailyQuestCount, so a 30th row is a compile
// error, but a missing row is not: it would leave null pointers, from which no std::string can be
// built. Change the count together with the rows.
struct DailyRow {
  // The short goal line. It stands on the board entry, and the quest box shows it in hilight_text
  // once the longer text has finished typing.
  const char* summary;
  // Do not group quests by comparing these labels, since the same words occur in different
  // capitals: row 1 has "Farming master" and row 14 "Farming Master".
  const char* type;
  // Used by quest_manager as an index into its picture arrays, for the popup and for the quest
  // box. The rows keep to 1 and 2; an index outside the array selects no picture.
  int person;
  // Typed into the quest box one UTF-16 unit at a time, so its length sets how long the typing
  // lasts: at 0.05 seconds a unit, 120 units take about 6 seconds. Line breaks count as units too.
  const char* text;
  // What the popup promises. A claim hands daily_quest_manager the quest's index, not this string,
  // so check an edit here against what quest_reward pays for that index.
  const char* reward;
};

// Capitals, spaces and line breaks are part of the texts (row 5's reward ends
// in a space; rows 23 and 24 have a space before a break or at the end).
constexpr std::array<DailyRow, kDailyQuestCount> kDailyRows{{
      // 0: day 1
      {"Collect 3 clams", "Seasonal seafood", 2,
       "Seasonal fruits are delicious,\nand seasonal seafood is delicious.\nTherefore, if you bring clams today, I'll give you a salty treat!",
       "40,000 won"},
      // 1: day 2
      {"Harvest farmed seaweed 3 times", "Farming master", 1,
       "You're doing great as a haenyeo.\nYou're still not very good at farming,\nBut would you like to harvest seaweed 3 times?",
       "50,000 won"},
      // 2: day 3
      {"Collect 4 Shrimps", "Today's Lunch", 1,
       "Diver, don't you feel like grilling shrimp today..?\nPlease bring me 4 shrimps..\nThen.. I beg you..",
       "70,000 won"},
      // 3: day 4
      {"Collect 3 Gold Coins from the Sea", "Collect Money from the Sea", 1,
       "Diver, have you seen coins falling from the sea sometimes?\nTry eating them! They'll make you quite a bit of money..!!",
       "50,000 won"},
      // 4: day 5
      {"Catch 3 Jellyfish", "Seasonal Seafood", 2,
       "The store next door has posted a jellyfish cold dish menu!!\nI need to prepare the jellyfish quickly\nHey, Zuraviz, will you help me?",
       "50,000 won"},
      // 5: day 6
      {"Don't lose 3 times in a row", "Betting Master", 2,
       "Your rock-paper-scissors skills are extraordinary\nIt's stimulating my competitive spirit\nShould I add a bet to the bet?",
       "5 Sweeping Nets "},
      // 6: day 7
      {"Catch 2 Crabs", "Today's Lunch", 1,
       "I heard crabs are in season these days\nPlease give me two crabs\nOh! Be aware that crabs can only be caught under 10 meters of the seabed!",
       "Add 3 Stamina"},
      // 7: day 8
      {"Catch 1 Shrimp, 1 Crab, 1 Octopus", "Today's Lunch", 1,
       "How about seafood ramen for lunch today?\nI drank too much with the store owner yesterday, so I think I need a hangover cure..\nDad is good at making ramen!!",
       "60,000 won"},
      // 8: day 9
      {"Buy Functional Flippers", "Upgrade Equipment", 2,
       "The equipment product event starts today! When you upgrade your flippers, you can get 5 Sweeping Nets, so don't miss this great opportunity.",
       "5 Sweeping Nets"},
      // 9: day 10
      {"Harvest Farmed Octopus 3 times", "Fish Farming Master", 2,
       "Urgent! I heard a mountaineering club is coming today. Just in case, I need to airlift a lot of octopuses. Please, Zuraviz!",
       "60,000 won"},
      // 10: day 11
      {"Expand the fish farm by 6", "Fish Farm Master", 1,
       "Diver... Now you can really call yourself a veteran diver. If you expand the fish farm, you can farm more resources at once.\nWould you like to expand the fish farm?",
       "5 powerful kicks"},
      // 11: day 12
      {"Win 3 times in a row", "Betting Master", 2,
       "Your rock-paper-scissors skills are extraordinary. Should we make a more exciting bet?\nThis won't be easy, haha.",
       "100,000 won"},
      // 12: day 13
      {"Send more than 500,000 won a day", "Master of Debt Repayment", 1,
       "Setting a goal can help you live a more sincere day.\nHow about this goal?",
       "Add 3 stamina"},
      // 13: day 14
      {"Catch 4 Abalones", "Today's Lunch", 1,
       "Hey Zuraviz, I heard that butter-grilled abalone made with an air fryer is trendy these days. Should I try making it for lunch today?",
       "Multiply 5 Resources"},
      // 14: day 15
      {"Catch Farmed Crabs 5 Times", "Farming Master", 2,
       "Hey Zuraviz, I'm thinking of selling soy sauce marinated crab and seasoned marinated crab side dishes in one corner of the store. What do you think? The old man says his cooking is better than I thought, hehe",
       "150,000 Won"},
      // 15: day 16
      {"Buy a slightly expensive pair of goggles", "Upgrade equipment", 2,
       "The goggle event starts today! Don't miss this great opportunity to get 3 Sweeping Nets when you upgrade your goggles",
       "5 Sweeping Nets"},
      // 16: day 17
      {"Collect 5 clams", "Today's lunch", 1,
       "A clam soup with a clean broth and a spicy flavor... Just thinking about it makes my mouth water... Zuraviz... Please give me the clams...",
       "Multiply 5 Resources"},
      // 17: day 18
      {"Collect 10 Farmed Clams", "Farming Master", 2,
       "The clams at the store next door died in a mass death and asked me to send them back. Please send me 10 farmed clams.",
       "100,000 won"},
      // 18: day 19
      {"Buy Golden Flippers", "Upgrade Equipment", 2,
       "The equipment product event is back! When you upgrade your flippers, you can get 3 Sweeping Nets, so don't miss this great opportunity.",
       "5 Sweeping Nets"},
      // 19: day 20
      {"Collect 3 Turtles", "Deep Sea Resources", 1,
       "Hey, Zuraviz, have you ever seen a turtle in the deep sea? The old man next door didn't believe me! Just 3 turtles, please",
       "Add 3 Stamina"},
      // 20: day 21
      {"Cultivate Abalone 5 times", "Abalone Master", 2,
       "The demand for abalone has increased recently. To become a good shop owner, you need to know how to read the flow. Hehe. I should prepare abalone",
       "100,000 won"},
      // 21: day 22
      {"Send more than 800,000 won a day", "Master of Debt Repayment", 1,
       "Setting a goal can help you live a more sincere day\nHow about this goal?",
       "5 powerful kicks"},
      // 22: day 23
      {"Collect 2 each of clams, shrimp, and octopus", "Today's lunch", 1,
       "How about seafood stew for lunch today? The lady next door gave me a bunch of mugwort, so I think I can make seafood stew with it.. Please give me some seafood ingredients",
       "100,000 won"},
      // 23: day 24
      {"Harvest 10 seaweed farms", "Master of farms", 2,
       "The village chief's 60th birthday party is just around the corner! \nI guess I'll have to prepare the ingredients for the party hehe",
       "150,000 won"},
      // 24: day 25
      {"Collect 3 gold coins from the sea", "Collect money from the sea", 1,
       "Diver, your fortune doesn't have enough gold.. You should always carry gold with you.. ",
       "Add 5 stamina"},
      // 25: day 26
      {"Collect 5 Flower Crabs", "Seasonal Seafood", 2,
       "Seasonal fruits are delicious,\nand seasonal seafood is delicious.\nTherefore, if you bring me flower crabs today, I'll treat you salty!",
       "100,000 won"},
      // 26: day 27
      {"Cultivate Farmed Flower Crabs 3 Times", "Farming Master", 2,
       "Urgent!! I heard the bike club is coming today! I made a reservation for steamed flower crabs. Can you hurry and get it to me?",
       "70,000 won"},
      // 27: day 28
      {"Harvest abalone 3 times", "Fishery Master", 1,
       "Diver... I've been craving abalone lately. Can you get me some abalone?",
       "100,000 won"},
      // 28: day 29
      {"Catch all the resources one by one", "Last Quest", 1,
       "Diver... Tomorrow will be the 30th day already. Do you want to catch all the resources in the sea for the last time?",
       "300,000 won"},
}};

}  // namespace

// The position in the chain identifies the quest: quest_Data's Tutorial enum addresses these
// records by index, so reordering them would make its names point at the wrong quest.
std::vector<Tutorial_quest_form> new_tutorial_quests() {
  // The constructor takes the type before the summary, the reverse of the daily records. Both are
  // strings, so a mix-up would compile and show the two lines swapped.
  return {
      {-1, kTutorialType, "Gather 1 or more resources from the sea"},
      {-1, kTutorialType, "Farming Resources"},
      {-1, kTutorialType, "Visit the store"},
  };
}

// Row i becomes element i, and the day is the index plus 1: day 7 is row 6, "Catch 2 Crabs". A row
// inserted in the middle would move every later quest by a day.
std::vector<Daily_quest_form> new_daily_quests() {
  std::vector<Daily_quest_form> list;
  list.reserve(kDailyRows.size());
  for (const DailyRow& r : kDailyRows) list.emplace_back(-1, r.summary, r.type, r.person, r.text, "", r.reward);
  return list;
}

}  // namespace game
