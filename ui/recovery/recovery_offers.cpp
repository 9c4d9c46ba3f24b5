/*
 * Takes recovery offers from the front of one queue: restoring opens the project in the store and
 * hands its copy to the keeper, discarding deletes the copy, and changed() follows once the entry
 * has left the queue.
 */
#include "ui/recovery/recovery_offers.hpp"

#include "ui/recovery/recovery_keeper.hpp"

#include <utility>

namespace zorvi::ui {

RecoveryOffers::RecoveryOffers(DocumentStore& store, RecoveryKeeper* keeper,
                               std::vector<RecoveryOffer> offers, QObject* parent)
    : QObject(parent)
    , store_(store)
    , keeper_(keeper)
    , pending_(std::move(offers)) {}

void RecoveryOffers::restoreFirst() {
    if (pending_.empty()) return;
    RecoveryOffer offer = std::move(pending_.front());
    pending_.erase(pending_.begin());
    const std::string docId =
        store_.openRecovered(std::move(offer.copy.project), offer.copy.record.filePath);
    // Follows openRecovered(), because adopt() ignores an id the store does not know.
    if (keeper_) keeper_->adopt(docId, offer.copyPath);
    emit changed();
}

void RecoveryOffers::discardFirst() {
    if (pending_.empty()) return;
    removeRecoveryCopy(pending_.front().copyPath);
    pending_.erase(pending_.begin());
    emit changed();
}

} // namespace zorvi::ui
