#pragma once
// The calendar a date picker drops down. GTK's calendar makes each day's column exactly as
// wide as the widest weekday name, so French names, which end with a point ("ven.", "sam.",
// "dim."), run together in its header.

// Gives every calendar made from now on room on each side of its days' columns. Called
// before a date picker is made: the drop-down keeps its calendar's first size.
void AererCalendriers();
