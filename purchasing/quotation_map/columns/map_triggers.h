#pragma once
// How the map's controls are worked beyond their own signals: a label
// clicked (or Enter or Space on it), F3 in a code field, the focus entering
// or leaving a control, and the word search that fills a code field.

#include <QString>

#include <functional>

class QWidget;

namespace tavolin::db {
class Query;
}

namespace quotation_map {

enum class Trigger { Click, F3, FocusIn, FocusOut };

// Runs action (its failures shown, not thrown) when trigger happens on w.
void onTrigger(QWidget *w, Trigger trigger, std::function<void()> action);

// A label that works as a button: reached by Tab (while it shows
// something), worked by a click, Enter or Space, with the focus shown.
void onClick(QWidget *w, std::function<void()> action);

// The word search for a code field: the code chosen goes into the field,
// the dataset in edit; false when nothing was chosen.
bool pickCode(QWidget *field, tavolin::db::Query &q, const char *fieldName, const QString &sql);

// A refusal puts the focus back where it was refused.
void focusOnRefusal(QWidget *field, const std::function<void()> &check);

} // namespace quotation_map
