// SaveSchema: how the save records appear in the stream, shared by the save encoder and
// decoder so that both speak of the same types. The classes are Pellanor.Quorvane's, in
// the library named below; the six record classes store their automatic properties'
// backing fields ("<StoreName>k__BackingField"), CustomPrice, Location and Orientation their
// public fields. Lists are .NET's List`1 (_items, _size, _version) and the licensed products
// .NET Framework's HashSet`1 of Int32 (Version, Comparer, Capacity, Elements), so that a
// .NET or Mono reader with the same classes reads a save as objects of those types.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/nrbf/class_object.h"

namespace game {

class SaveSchema {
public:
    static constexpr std::string_view Library =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view Mscorlib =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    static constexpr std::string_view SystemCore =
        "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    static constexpr std::string_view GameDataClass = "Pellanor.Quorvane.GameData";
    static constexpr std::string_view FurnitureDataClass = "Pellanor.Quorvane.FurnitureData";
    static constexpr std::string_view ShelfDataClass = "Pellanor.Quorvane.ShelfData";
    static constexpr std::string_view BoxDataClass = "Pellanor.Quorvane.BoxData";
    static constexpr std::string_view CustomPriceClass = "Pellanor.Quorvane.CustomPrice";
    static constexpr std::string_view SummaryDataClass = "Pellanor.Quorvane.SummaryData";
    static constexpr std::string_view MissionDataClass = "Pellanor.Quorvane.MissionData";
    static constexpr std::string_view LocationClass = "Pellanor.Quorvane.Location";
    static constexpr std::string_view OrientationClass = "Pellanor.Quorvane.Orientation";

    // "<Name>k__BackingField", the field behind an automatic property.
    static std::string BackingField(std::string_view property);
    // "System.Collections.Generic.List`1[[<recordClass>, <Library>]]".
    static std::string ListClass(std::string_view recordClass);
    // A type name with its generic argument's assembly dropped, so that the same classes
    // built into another assembly compare equal: "List`1[[A.B, Lib]]" → "List`1[[A.B]]".
    static std::string WithoutAssemblies(std::string_view typeName);

    struct Layouts {
        std::shared_ptr<const nrbf::ClassLayout> gameData;
        std::shared_ptr<const nrbf::ClassLayout> furnitureData;
        std::shared_ptr<const nrbf::ClassLayout> shelfData;
        std::shared_ptr<const nrbf::ClassLayout> boxData;
        std::shared_ptr<const nrbf::ClassLayout> customPrice;
        std::shared_ptr<const nrbf::ClassLayout> summaryData;
        std::shared_ptr<const nrbf::ClassLayout> missionData;
        std::shared_ptr<const nrbf::ClassLayout> location;
        std::shared_ptr<const nrbf::ClassLayout> orientation;
        std::shared_ptr<const nrbf::ClassLayout> furnitureList;
        std::shared_ptr<const nrbf::ClassLayout> shelfList;
        std::shared_ptr<const nrbf::ClassLayout> boxList;
        std::shared_ptr<const nrbf::ClassLayout> customPriceList;
        std::shared_ptr<const nrbf::ClassLayout> intSet;  // with Elements
        std::shared_ptr<const nrbf::ClassLayout>
            emptyIntSet;                                    // without, as .NET writes an unused set
        std::shared_ptr<const nrbf::ClassLayout> comparer;  // GenericEqualityComparer`1[Int32]
    };
    // Every layout, made once.
    static const Layouts& Get();
};

}  // namespace game
