#pragma once
// The main menu: choose a board and enter it for a life, lives that regenerate on a countdown
// while the menu is shown, a second counter, information panels, two rewarded-video placements
// and an interstitial.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/script.h"

namespace dicedare {

// Handles the menu looks up by name at scene start.
struct MenuHandles {
  ObjectRef t1, t3, pansıng, canpn, gppn, pannear;
};

class game2 final : public Script {
 public:
  // Panels set in the scene.
  ObjectRef panmultı, vıdeopanel, panelıkı;
  // Lives and the second counter.
  std::int32_t can = 5;
  ObjectRef can_text;
  std::int32_t gp = 0;
  ObjectRef gp_text;
  std::int32_t verilen = 300;
  float zaman = 0;
  ObjectRef Timer;
  // Advertising.
  std::shared_ptr<RewardedAd> rAd, rAd2;
  std::string id, id2;
  std::int32_t count = 1;
  ObjectRef rewardButton, rewardButton2;
  std::shared_ptr<InterstitialAd> inter;
  std::string idAndroid;

  void on_load() override;
  void on_start() override;
  void update() override;

  void te1();
  void te3();
  void gec();
  void gec3();
  void asasa();
  void sınglee();
  void kapansınglee();
  void multııı();
  void kapapanmultı();
  void panne();
  void pannekapat();
  void accan();
  void kapacan();
  void acgp();
  void kapagppn();
  void basla();
  void açvıdeo();
  void kapatvıdeo();
  void cıkartık();
  void quıt();
  void mute();
  void canver();
  void crekal();
  void gprekal();

  void Request();
  void InterstitialClosed();
  void Show();
  void RequestAds();
  void RequestAds2();
  void VideoRewarded(const AdReward& reward);
  void VideoRewarded2(const AdReward& reward);
  void VideoClosed();
  void VideoClosed2();
  void ShowAds();
  void ShowAds2();
  void Reward();
  void Reward2();

  static ScriptClass describe();

 private:
  MenuHandles& handles();
  void open_if_hidden(ObjectRef r) const;
  void close_if_shown(ObjectRef r) const;
};

// The stand-alone rewarded placement with a counter of its own under "can".
class rewardedmanager final : public Script {
 public:
  std::shared_ptr<RewardedAd> rAd;
  std::string id;
  std::int32_t count = 1;
  ObjectRef can_text;

  void on_start() override;
  void RequestAds();
  void VideoRewarded(const AdReward& reward);
  void VideoClosed();
  void ShowAds();
  void Reward();

  static ScriptClass describe();
};

}  // namespace dicedare
