// Which platform the surface imitates: the fonts, widget paddings and look
// that auto-size, layout and drawing follow. Chosen in the settings; a design
// file never records it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace lcl {

enum class TMetricsProfile { Windows, Gtk2 };

TMetricsProfile MetricsProfile();
// Switches the profile and tells every listener (surfaces relayout and
// repaint); switching to the current profile does nothing.
void SetMetricsProfile(TMetricsProfile Profile);

// "windows" / "gtk2": the names of app.xml and the command line.
std::string_view MetricsProfileName(TMetricsProfile Profile);
std::optional<TMetricsProfile> MetricsProfileFromName(std::string_view Name);

// Listeners run after a switch; the id removes the listener again.
int AddMetricsProfileListener(std::function<void()> Listener);
void RemoveMetricsProfileListener(int Id);

}  // namespace lcl
