#include "content/unit_templates.h"
// STUB: the units helper replaces this file.
std::shared_ptr<const UnitTemplates> make_unit_templates(const AnimalLevelData&) { return std::make_shared<UnitTemplates>(); }
