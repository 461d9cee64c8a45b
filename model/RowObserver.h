#pragma once
// What a section table or a property list tells about its rows as its rules change them, so
// that a view announces exactly that: an item model's beginInsertRows and endInsertRows around
// the rows a rule appends, beginRemoveRows and endRemoveRows around the row it removes. The
// table calls the first of each pair before it changes and the second after. Rows are counted
// from 0, as views count them.
class RowObserver {
public:
    virtual ~RowObserver() = default;
    virtual void rowsAboutToBeAppended(int first, int count) = 0;
    virtual void rowsAppended() = 0;
    virtual void rowAboutToBeRemoved(int row) = 0;
    virtual void rowRemoved() = 0;
    // Every row replaced (rows set as a whole, another mode of a list).
    virtual void rowsAboutToBeReset() = 0;
    virtual void rowsReset() = 0;
    // Cells of rows first to last changed in place (also what a cell's edit mask depends on).
    virtual void rowsChanged(int first, int last) = 0;
};

// The one observer of a table or a list, which does not own it. It is no part of the data: a
// copy of a table has none, and a table given another one's rows keeps its own (and is shown
// again as a whole by its view: an assignment is not announced).
class RowObserverLink {
public:
    RowObserverLink() = default;
    RowObserverLink(const RowObserverLink&) {}
    RowObserverLink& operator=(const RowObserverLink&) { return *this; }

    void set(RowObserver* observer) { m_observer = observer; }
    RowObserver* get() const { return m_observer; }

    void aboutToAppend(int first, int count) const {
        if (m_observer)
            m_observer->rowsAboutToBeAppended(first, count);
    }
    void appended() const {
        if (m_observer)
            m_observer->rowsAppended();
    }
    void aboutToRemove(int row) const {
        if (m_observer)
            m_observer->rowAboutToBeRemoved(row);
    }
    void removed() const {
        if (m_observer)
            m_observer->rowRemoved();
    }
    void aboutToReset() const {
        if (m_observer)
            m_observer->rowsAboutToBeReset();
    }
    void reset() const {
        if (m_observer)
            m_observer->rowsReset();
    }
    void changed(int first, int last) const {
        if (m_observer && first <= last)
            m_observer->rowsChanged(first, last);
    }

private:
    RowObserver* m_observer = nullptr;
};
