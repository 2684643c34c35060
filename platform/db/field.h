#pragma once
// One column of an open query, as the screens address it: by name ignoring
// case (unquoted names come back in lower case), with its value in the
// current record and how a grid shows it.

#include "value.h"

#include <QString>

namespace tavolin::db {

class Query;

class Field {
public:
    Field(Query &query, int index, const QString &name, DataType type, int displayWidth);

    const QString &name() const { return name_; }
    int index() const { return index_; }
    DataType type() const { return type_; }

    // In the current record; while editing, the value being edited.
    Value value() const;
    Value newValue() const { return value(); }
    // As last read from the database.
    Value oldValue() const;
    bool isNull() const { return value().isNull(); }
    // For code: canonical text (ISO dates, "." decimals), never the display
    // form, so that it can go back into a parameter. Conversions throw naming
    // the field.
    QString asString() const { return value().toString(); }
    qint64 asInteger() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const { return value().toBytes(); }

    // Converted to the field's type; only while editing or inserting.
    void setValue(const Value &value);
    void clear() { setValue(Value()); }

    QString displayText() const { return displayText(value()); }
    QString displayText(const Value &value) const;
    // The field's display text in a row of the grid.
    QString rowDisplayText(int row) const;
    // Text as a user types it ("31/12/2024", "1.234,5"); "" is Null.
    void setDisplayText(const QString &text);

    const QString &displayLabel() const { return label_; }
    void setDisplayLabel(const QString &label) { label_ = label; }
    int displayWidth() const { return width_; }
    void setDisplayWidth(int width) { width_ = width; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Fixed decimals and thousands grouping for numbers ("#,##0.00" is 2, true).
    void setDisplayFormat(int decimals, bool thousands);
    // The fixed decimals shown; -1 when as many as the value has.
    int displayDecimals() const { return decimals_; }

private:
    Query &query_;
    int index_;
    QString name_;
    DataType type_;
    QString label_;
    int width_;
    bool visible_ = true;
    bool readOnly_ = false;
    int decimals_ = -1; // -1: as many as the value has
    bool thousands_ = false;

    template <typename F> auto named(F convert) const;
    Value parseDisplayText(const QString &text) const;
    QString numberText(const Value &value) const;
};

} // namespace tavolin::db
