#pragma once

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace Brenmar::Data {

// What the editor assigns to the store, by asset name: the three single
// sprites, the named UI sprites, the object templates (the engine's
// templates of these names) and the effect and voice clips. Sprites and
// clips are assets of the local store, found under their folder followed by
// "/" and the name. Kept in assets/editor/db_manifest.json; an empty name
// assigns nothing.
struct EditorManifest {
    std::string spriteFolder;
    std::string seFolder;
    std::string voiceFolder;
    std::string spriteEmpty;
    std::string spriteGem;
    std::string spriteEnhanceMaterial;
    std::vector<std::string> sprites;
    std::vector<std::string> goTemplates;
    std::vector<std::string> seAudios;
    std::vector<std::string> voiceAudios;
};
BOOST_DESCRIBE_STRUCT(EditorManifest, (), (spriteFolder, seFolder, voiceFolder, spriteEmpty, spriteGem, spriteEnhanceMaterial, sprites, goTemplates, seAudios, voiceAudios))

}
