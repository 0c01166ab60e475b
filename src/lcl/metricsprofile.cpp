/*
 * Holds the current profile in a file-level variable, and a list of callbacks keyed by an id. The
 * ids start at 1 and increase with each registration. A change of profile runs the callbacks in
 * the order they were added.
 */
#include "metricsprofile.h"

#include <utility>
#include <vector>

namespace lcl {

namespace {

TMetricsProfile Current = TMetricsProfile::Windows;

struct TListener {
  int Id;
  std::function<void()> Fn;
};
std::vector<TListener>& Listeners() {
  static std::vector<TListener> L;
  return L;
}
int NextId = 1;

}  // namespace

TMetricsProfile MetricsProfile() { return Current; }

void SetMetricsProfile(TMetricsProfile Profile) {
  if (Profile == Current) return;
  Current = Profile;
  // A listener may remove itself while running.
  auto Copy = Listeners();
  for (auto& L : Copy) L.Fn();
}

std::string_view MetricsProfileName(TMetricsProfile Profile) {
  // Every value other than Gtk2 gives "windows".
  return Profile == TMetricsProfile::Gtk2 ? "gtk2" : "windows";
}

std::optional<TMetricsProfile> MetricsProfileFromName(std::string_view Name) {
  // Names match exactly, letter case included; anything else gives nullopt.
  if (Name == "windows") return TMetricsProfile::Windows;
  if (Name == "gtk2") return TMetricsProfile::Gtk2;
  return std::nullopt;
}

int AddMetricsProfileListener(std::function<void()> Listener) {
  Listeners().push_back({NextId, std::move(Listener)});
  return NextId++;
}

void RemoveMetricsProfileListener(int Id) {
  auto& L = Listeners();
  // An unknown id removes nothing.
  std::erase_if(L, [Id](const TListener& X) { return X.Id == Id; });
}

}  // namespace lcl
