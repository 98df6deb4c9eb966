/*
 * Checks the preset tables of the room editor against a copy of their expected values. A room
 * preset is put together from three catalogs: one gives the size for a preset index, one the
 * material index for that preset, and one the acoustics for that material. Lookups run both ways,
 * from index to values and from values back to index, and the way back needs exact equality.
 * Indices outside a table give an empty optional or the name Custom, while values that match
 * nothing give the index one past the last entry.
 */
#include "core/rooms/presets/RoomPresetCatalog.h"
#include "core/rooms/presets/RoomPresetMaterialCatalog.h"
#include "core/rooms/presets/RoomPresetNames.h"
#include "core/rooms/presets/RoomSizePresetCatalog.h"
#include "core/rooms/presets/WallMaterialCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace qv::orvela::core;

namespace
{

// The position of a row in kPresets is its preset index, so rows must stay in the order of the
// catalogs.
struct PresetRow
{
    const char* name;
    float width, height, depth;
    const char* material;
    float absorption, hfDamping, scattering, rt60;
};

// Every preset as the room editor shows it, with the acoustics of its wall material.
const PresetRow kPresets[] = {
    {"Booth", 1.5f, 2.2f, 1.5f, "Acoustic Foam", 0.85f, 0.9f, 0.25f, 0.3f},
    {"Car", 1.8f, 1.2f, 3.0f, "Curtain", 0.5f, 0.8f, 0.3f, 0.6f},
    {"Bathroom", 2.0f, 2.4f, 2.5f, "Glass", 0.05f, 0.05f, 0.05f, 3.0f},
    {"Bedroom", 3.0f, 2.4f, 3.2f, "Carpet", 0.4f, 0.7f, 0.2f, 0.8f},
    {"Studio", 6.0f, 3.0f, 5.0f, "Acoustic Foam", 0.85f, 0.9f, 0.25f, 0.3f},
    {"Kitchen", 4.0f, 2.5f, 3.5f, "Wood", 0.15f, 0.3f, 0.3f, 1.8f},
    {"Small Room", 3.5f, 2.4f, 4.0f, "Carpet", 0.4f, 0.7f, 0.2f, 0.8f},
    {"Large Room", 10.0f, 3.5f, 8.0f, "Wood", 0.15f, 0.3f, 0.3f, 1.8f},
    {"Live Venue", 20.0f, 8.0f, 25.0f, "Brick", 0.04f, 0.15f, 0.4f, 3.5f},
    {"Church", 15.0f, 12.0f, 25.0f, "Brick", 0.04f, 0.15f, 0.4f, 3.5f},
    {"Corridor", 2.0f, 2.6f, 20.0f, "Concrete", 0.05f, 0.1f, 0.1f, 4.0f},
    {"Cathedral", 25.0f, 22.0f, 30.0f, "Concrete", 0.05f, 0.1f, 0.1f, 4.0f},
    {"Station", 30.0f, 15.0f, 28.0f, "Glass", 0.05f, 0.05f, 0.05f, 3.0f},
};

// The catalog owns its three parts, so the tests that also query a part directly create their own
// instance of it.
RoomPresetCatalog makeCatalog()
{
    return RoomPresetCatalog(std::make_unique<RoomSizePresetCatalog>(), std::make_unique<RoomPresetMaterialCatalog>(),
                             std::make_unique<WallMaterialCatalog>());
}

} // namespace

TEST(RoomPresets, EveryPresetHasItsSizeNameAndMaterialAcoustics)
{
    auto catalog = makeCatalog();
    RoomSizePresetCatalog sizes;
    WallMaterialCatalog materials;
    RoomPresetMaterialCatalog presetMaterials;
    for (int index = 0; index < 13; ++index)
    {
        // Booth, for example, is index 0: its size comes from the size catalog, and its Acoustic
        // Foam leads to the absorption 0.85 and the other three values in the row.
        const PresetRow& row = kPresets[index];
        SCOPED_TRACE(row.name);
        // The floats are compared exactly, so a value here must be written so that it rounds to
        // the same float as in the catalogs.
        const RoomPreset expected{{row.width, row.height, row.depth},
                                  {row.absorption, row.hfDamping, row.scattering, row.rt60}};
        // An empty optional never equals a value, so a missing preset fails here instead of being
        // read.
        EXPECT_EQ(catalog.getPreset(index), expected);
        EXPECT_EQ(getRoomPresetName(index), row.name);
        EXPECT_EQ(getWallMaterialName(*presetMaterials.getMaterial(index)), row.material);
        // Each table entry finds itself: no two presets or materials share their values.
        EXPECT_EQ(sizes.findPreset(expected.size), index);
        // Presets may share a material, as Booth and Studio do, so the acoustics lead back to the
        // material and not to the preset.
        EXPECT_EQ(getWallMaterialName(materials.findMaterial(expected.acoustics)), row.material);
    }
}

TEST(RoomPresets, MaterialsFindThemselvesInIndexOrder)
{
    WallMaterialCatalog materials;
    // The order is the material index, from 0 for Concrete to 6 for Acoustic Foam, and the
    // preset-material table refers to materials by that index.
    const char* names[] = {"Concrete", "Brick", "Glass", "Wood", "Carpet", "Curtain", "Acoustic Foam"};
    for (int material = 0; material < 7; ++material)
    {
        SCOPED_TRACE(material);
        // Stops the test before the next line dereferences an empty optional.
        ASSERT_TRUE(materials.getAcoustics(material).has_value());
        EXPECT_EQ(materials.findMaterial(*materials.getAcoustics(material)), material);
        EXPECT_EQ(getWallMaterialName(material), names[material]);
    }
}

TEST(RoomPresets, IndicesOutsideTheTablesAreCustom)
{
    auto catalog = makeCatalog();
    RoomSizePresetCatalog sizes;
    WallMaterialCatalog materials;
    RoomPresetMaterialCatalog presetMaterials;
    // Valid presets run from 0 to 12, so 13 is the first index past the end. The extremes of int
    // catch a bounds check that does arithmetic on the index and overflows.
    for (const int preset : {-1, 13, 14, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
    {
        SCOPED_TRACE(preset);
        EXPECT_FALSE(catalog.getPreset(preset).has_value());
        EXPECT_FALSE(sizes.getSize(preset).has_value());
        EXPECT_FALSE(presetMaterials.getMaterial(preset).has_value());
        EXPECT_EQ(getRoomPresetName(preset), "Custom");
    }
    for (const int material : {-1, 7, 8, std::numeric_limits<int>::max()})
    {
        SCOPED_TRACE(material);
        EXPECT_FALSE(materials.getAcoustics(material).has_value());
        EXPECT_EQ(getWallMaterialName(material), "Custom");
    }
}

TEST(RoomPresets, OnlyExactValuesMatchAPresetOrMaterial)
{
    RoomSizePresetCatalog sizes;
    WallMaterialCatalog materials;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(sizes.findPreset({6.0f, 3.0f, 5.0f}), 4);
    // No match gives 13, one past the last preset, and getRoomPresetName turns that into Custom.
    // The material search does the same with 7.
    EXPECT_EQ(sizes.findPreset({6.0f, 3.0f, 5.01f}), 13);
    EXPECT_EQ(sizes.findPreset({2.2f, 1.5f, 1.5f}), 13) << "axes are not interchangeable";
    // The smallest possible change to the height already breaks the match, so there is no
    // tolerance.
    EXPECT_EQ(sizes.findPreset({1.5f, std::nextafter(2.2f, 3.0f), 1.5f}), 13) << "one step of a float away";
    // NaN equals nothing, not even itself, so a size holding one cannot match a preset.
    EXPECT_EQ(sizes.findPreset({nan, 3.0f, 5.0f}), 13);
    EXPECT_EQ(materials.findMaterial({0.85f, 0.9f, 0.25f, 0.3f}), 6);
    EXPECT_EQ(materials.findMaterial({0.85f, 0.9f, 0.25f, 0.31f}), 7);
    EXPECT_EQ(materials.findMaterial({0.85f, 0.9f, nan, 0.3f}), 7);
}

TEST(RoomPresets, APresetWhoseMaterialIsUnknownIsEmpty)
{
    // A preset-material table pointing past the materials must give no preset rather than a
    // room with made-up acoustics.
    struct BrokenPresetMaterials : IRoomPresetMaterialCatalog
    {
        // Materials end at 6, so 7 has no acoustics for any preset.
        std::optional<int> getMaterial(int) override { return 7; }
    };
    RoomPresetCatalog catalog(std::make_unique<RoomSizePresetCatalog>(), std::make_unique<BrokenPresetMaterials>(),
                              std::make_unique<WallMaterialCatalog>());
    // Preset 4 is Studio, whose size is known, so the empty result can come from nothing but the
    // material.
    EXPECT_FALSE(catalog.getPreset(4).has_value());
}
