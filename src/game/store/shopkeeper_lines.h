#pragma once

#include <array>

namespace game {

/// What the shopkeeper says: the game's own words, which the string tables
/// show in the language chosen.
namespace shopkeeper {

/// His introduction on the first visit, one line a tap.
inline constexpr std::array<const char*, 5> kFirstVisitLines{
    "Oh~ You're a haenyeo",
    "This is a store where you can buy and sell things!!",
    "There are a lot of fun things, so come and look around",
    "You can make a bet with me, especially when you sell natural resources, haha!",
    "Then~ I'll be counting on you in the future, haenyeo!!",
};

/// What he says when tapped.
inline constexpr std::array<const char*, 6> kRemarks{
    "허허, 오늘도 수고하는구나~",
    "아저씨는 내기를 좋아한단다. 가위바위보 한 판 할테니?",
    "그래, 오늘은 무슨 자원을 팔러 왔니?",
    "장비를 업그레이드 하면 물질이 더 편해질거란다~",
    "자연산과 양식산은 가격이 다르다는거, 알고 있지?",
    "가위바위보에서 이기면 자연산 가격을 좀 더 짭짤하게 쳐주마.",
};

/// His hints on the bet panel. A hint that names a hand says nothing about
/// the hand he will show, which is drawn only after the player's choice.
inline constexpr std::array<const char*, 11> kHints{
    "허허~ 이번엔 무엇을 내볼까~?",
    "흐음, 가위를 내볼까나?",
    "흐음, 바위를 내볼까나?",
    "흐음, 보를 내볼까나?",
    "가위를 내보는건 어떠냐?",
    "바위를 내보는건 어떠냐?",
    "보를 내보는건 어떠냐?",
    "왠지 가위가 내고 싶은걸?",
    "왠지 바위가 내고 싶은걸?",
    "왠지 보가 내고 싶은걸?",
    "허허~ 아무거나 내보렴!",
};

/// His word on each outcome of a bet.
inline constexpr const char* kLossLine = "아이고~ 어쩌니. 아저씨가 이겨버렸네. 내기는 내기니까, 반값으로 잘 받아가마 해녀야~";
inline constexpr const char* kDrawLine = "비겼구만! 그렇다면 제값에 받도록 하마.";
inline constexpr const char* kWinLine = "이런~ 내가 졌구나. 기분이다! 다섯배로 쳐주마!";

}  // namespace shopkeeper

}  // namespace game
