#pragma once
// How a view learns what changed in a query without taking over the event
// callbacks, which belong to the screen's own code.

namespace tavolin::db {

class DatasetObserver {
public:
    virtual ~DatasetObserver() = default;
    // Opened, closed, new fields or records changed wholesale.
    virtual void datasetReset() = 0;
    virtual void rowInserted(int row) = 0;
    virtual void rowRemoved(int row) = 0;
    virtual void rowChanged(int row) = 0;
    virtual void currentMoved(int row) = 0;
    // The query is going away before its observer.
    virtual void datasetDestroyed() = 0;
};

} // namespace tavolin::db
