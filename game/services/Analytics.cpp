// PARALLEL-STUB: the owner replaces this file.
#include "game/services/Analytics.h"

namespace game {
void Analytics::LogEvent(const std::string&) {}
void Analytics::PublisherEvent(const std::string&, const std::map<std::string, std::string>&) {}
void Analytics::SendInterShown(int, const std::string&, const std::string&) {}
void Analytics::SendRewardShown(AdsType, const std::string&) {}
void Analytics::SendAdLoaded(const std::string&, const std::string&, const std::string&) {}
void Analytics::SendAdLoadFailed(const std::string&, int) {}
void Analytics::SendAdShowFailed(const std::string&, const std::string&, const std::string&, int) {}
void Analytics::SendBannerShown() {}
}  // namespace game
