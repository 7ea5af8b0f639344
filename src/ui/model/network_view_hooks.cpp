/*
 * Turns each computer event into a read command queued on the registry. The read runs after
 * changes already queued there and posts one face command for each computer it reads, through the
 * poster chosen at construction. Each read command holds its own copy of the poster and a
 * reference to the state, so the hooks object keeps no per-event state.
 */
#include "ui/model/network_view_hooks.h"

#include <memory>
#include <utility>

#include "core/fronts/core_fronts.h"

namespace hw {

namespace {

// Runs on the registry's thread, so it sees every change posted before it.
class TNetPcViewReadInfo : public TNetPcChangeInfo {
 public:
  // An empty `pc_id` reads every computer.
  TNetPcViewReadInfo(std::string pc_id, NetPcViewEvent event, TNetworkViewState& state,
                     TNetworkViewHooks::FacePoster post_face)
      : pc_id_(std::move(pc_id)), event_(event), state_(state), post_face_(std::move(post_face)) {}

  void UpdateNetPc(TMyNetPcInfo& registry) override {
    // The empty ID is the whole-registry case that RefreshAll uses.
    if (pc_id_.empty()) {
      registry.ForEachPc([this](const TNetPcInfo& pc) { Show(pc); });
      return;
    }
    // A computer that is not in the registry produces no face command.
    if (const TNetPcInfo* pc = registry.ReadPc(pc_id_, false)) Show(*pc);
  }

 private:
  void Show(const TNetPcSummary& pc) { post_face_(std::make_unique<TNetworkPcViewFace>(state_, event_, pc)); }

  std::string pc_id_;
  NetPcViewEvent event_;
  TNetworkViewState& state_;
  TNetworkViewHooks::FacePoster post_face_;
};

void PostToNetworkFace(ChangePtr command) {
  if (MyNetworkFace != nullptr) MyNetworkFace->AddChange(std::move(command));
}

}  // namespace

TNetworkViewHooks::TNetworkViewHooks(TMyNetPcInfo& registry, TNetworkViewState& state, FacePoster post_face)
    : registry_(registry), state_(state), post_face_(post_face ? std::move(post_face) : PostToNetworkFace) {}

void TNetworkViewHooks::ReadAndShow(const std::string& pc_id, NetPcViewEvent event) {
  registry_.AddChange(std::make_unique<TNetPcViewReadInfo>(pc_id, event, state_, post_face_));
}

void TNetworkViewHooks::ViewPcAdd(const std::string& pc_id, const std::string&) {
  // The empty-ID check keeps a stray empty ID from becoming a full refresh. The name argument is
  // unused because the name is read from the registry.
  if (!pc_id.empty()) ReadAndShow(pc_id, NetPcViewEvent::Add);
}

void TNetworkViewHooks::ViewPcOnline(const std::string& pc_id, const std::string&) {
  if (!pc_id.empty()) ReadAndShow(pc_id, NetPcViewEvent::Online);
}

void TNetworkViewHooks::ViewPcOffline(const std::string& pc_id) {
  if (!pc_id.empty()) ReadAndShow(pc_id, NetPcViewEvent::Offline);
}

void TNetworkViewHooks::ViewPcChanged(const std::string& pc_id) {
  if (!pc_id.empty()) ReadAndShow(pc_id, NetPcViewEvent::Changed);
}

void TNetworkViewHooks::ViewOnlineBackup(const std::string& pc_id) { ViewPcChanged(pc_id); }

void TNetworkViewHooks::RefreshAll() { ReadAndShow({}, NetPcViewEvent::Add); }

}  // namespace hw
