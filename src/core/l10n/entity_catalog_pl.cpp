// Polish names and blurbs of the content tables.
#include "core/l10n/entity_catalog.h"

namespace hedgeloom {

const EntityCatalog& polishEntityCatalog() {
  static const EntityCatalog catalog{};
  return catalog;
}

}  // namespace hedgeloom
