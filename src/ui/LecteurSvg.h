#pragma once
// The toolkit draws some of its theme's icons (a check box's mark among them) from SVG
// files, through the SVG module of its image library, which it loads with librsvg and the
// libraries under it the first time such an icon is drawn: tens of milliseconds on the GUI
// thread, paid by whatever first shows such a control (the contest's fields, at the first
// search after start-up). PreparerLecteurSvg reads one tiny SVG on a worker thread instead,
// at the lowest priority, so that the module is loaded and its libraries set up when the
// GUI thread first needs them. The image library loads its modules under its own lock and
// reads SVG from any thread.
//
//   rivax::PreparerLecteurSvg();   // once the start-up is over; later calls do nothing
namespace rivax {

void PreparerLecteurSvg();

}  // namespace rivax
