/*
 * Makes each id from a fresh random UUID, 36 characters without braces.
 */
#include "ui/platform/id_source.hpp"

#include <QUuid>

namespace zorvi::ui {

std::string UuidIdSource::newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

} // namespace zorvi::ui
