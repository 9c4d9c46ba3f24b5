#pragma once
// The recovery copies found at start, offered one after another: restoring
// one opens its document with the recovered edits, unsaved; discarding one
// deletes the copy.

#include "ui/recovery/recovery_folder.hpp"
#include "ui/stores/document_store.hpp"

#include <QObject>
#include <vector>

namespace zorvi::ui {

class RecoveryKeeper;

class RecoveryOffers : public QObject {
    Q_OBJECT

public:
    // With a keeper, a restored document goes on being kept in its copy;
    // without one (a picture) the copy stays as it is.
    RecoveryOffers(DocumentStore& store, RecoveryKeeper* keeper, std::vector<RecoveryOffer> offers,
                   QObject* parent = nullptr);

    const std::vector<RecoveryOffer>& pending() const { return pending_; }

    // The first offer: its document opens, dirty, bound to its file if it had one.
    void restoreFirst();
    // The first offer: its copy is deleted.
    void discardFirst();

signals:
    void changed();

private:
    DocumentStore& store_;
    RecoveryKeeper* keeper_;
    std::vector<RecoveryOffer> pending_;
};

} // namespace zorvi::ui
