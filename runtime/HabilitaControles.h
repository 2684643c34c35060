#pragma once

class QWidget;

namespace tavolin::runtime {

// Makes the editing controls of a container read-only or disabled (enable
// false) or usable again; panels, labels and page controls stay enabled so
// that their contents can still be seen.
void HabilitaControles(QWidget *container, bool enable);

} // namespace tavolin::runtime
