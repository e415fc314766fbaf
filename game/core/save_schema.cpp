/*
 * Builds the names and layouts by which the save's classes appear in the stream. Small helpers
 * compose .NET type names and member types, MakeLayouts combines them into layouts, and Get builds
 * these on first use and hands out the same ones after that. The order of members in a layout is a
 * contract with the encoder, which supplies values by position. WithoutAssemblies works the other
 * way, cutting a type name down for comparison.
 */
#include "game/core/save_schema.h"

#include <utility>
#include <vector>

namespace game {
namespace {

using nrbf::ClassLayout;
using nrbf::MemberInfo;
using nrbf::MemberType;
using nrbf::PrimitiveType;

std::string Qualified(std::string_view type, std::string_view assembly) {
    return std::string(type) + ", " + std::string(assembly);
}

// The inner brackets are needed because the qualified argument itself contains commas; the outer
// pair encloses the argument list. Takes one argument only.
std::string Generic(std::string_view type, std::string_view argument, std::string_view assembly) {
    return std::string(type) + "[[" + Qualified(argument, assembly) + "]]";
}

std::shared_ptr<const ClassLayout> MakeLayout(std::string_view name, std::string_view library,
                                              std::vector<MemberInfo> members) {
    return std::make_shared<const ClassLayout>(
        ClassLayout{std::string(name), std::string(library), std::move(members), true});
}

MemberInfo Property(std::string_view name, MemberType type) {
    return {SaveSchema::BackingField(name), std::move(type)};
}

MemberType Primitive(PrimitiveType type) {
    return MemberType::Primitive(type);
}

// Also serves for arrays of records: ListLayout passes the class name with "[]" appended.
MemberType Record(std::string_view recordClass) {
    return MemberType::Class(std::string(recordClass), std::string(SaveSchema::Library));
}

// A system class is given by name alone; the assembly of the records is inside the brackets of
// that name.
MemberType ListOf(std::string_view recordClass) {
    return MemberType::SystemClass(SaveSchema::ListClass(recordClass));
}

// The encoder's List supplies the array, then the count twice, in this order.
std::shared_ptr<const ClassLayout> ListLayout(std::string_view recordClass) {
    return MakeLayout(SaveSchema::ListClass(recordClass), "",
                      {{"_items", Record(std::string(recordClass) + "[]")},
                       {"_size", Primitive(PrimitiveType::Int32)},
                       {"_version", Primitive(PrimitiveType::Int32)}});
}

// Names both the set's layout and the type of the LicensedProducts member, so that the two agree.
std::string SetClass() {
    return Generic("System.Collections.Generic.HashSet`1", "System.Int32", SaveSchema::Mscorlib);
}

std::string ComparerClass() {
    return Generic("System.Collections.Generic.GenericEqualityComparer`1", "System.Int32",
                   SaveSchema::Mscorlib);
}

// Elements comes last, so the first three members keep their positions in both forms; the encoder
// gives three values for an empty set and four otherwise.
std::shared_ptr<const ClassLayout> SetLayout(bool withElements) {
    std::vector<MemberInfo> members = {{"Version", Primitive(PrimitiveType::Int32)},
                                       {"Comparer", MemberType::SystemClass(ComparerClass())},
                                       {"Capacity", Primitive(PrimitiveType::Int32)}};
    if (withElements) {
        members.push_back({"Elements", MemberType::PrimitiveArray(PrimitiveType::Int32)});
    }
    return MakeLayout(SetClass(), SaveSchema::SystemCore, std::move(members));
}

SaveSchema::Layouts MakeLayouts() {
    using S = SaveSchema;
    const MemberType money = Primitive(PrimitiveType::Decimal);
    const MemberType int32 = Primitive(PrimitiveType::Int32);
    const MemberType single = Primitive(PrimitiveType::Single);
    const MemberType boolean = Primitive(PrimitiveType::Boolean);
    S::Layouts layouts;
    // GraphBuilder::State lists its values in this order. Several neighbours share a type, so a
    // swap on one side alone could put a value under the wrong name without a type mismatch.
    layouts.gameData = MakeLayout(
        S::GameDataClass, S::Library,
        {Property("StoreName", MemberType::String()), Property("PlayerMoney", money),
         Property("CurrentLevel", int32), Property("CurrentExperience", int32),
         Property("SavedFurnitures", ListOf(S::FurnitureDataClass)),
         Property("SavedBoxes", ListOf(S::BoxDataClass)),
         Property("CustomPrices", ListOf(S::CustomPriceClass)),
         Property("PendingOrdersValue", money), Property("UnpaidProductsValue", money),
         Property("LicensedProducts", MemberType::Class(SetClass(), std::string(S::SystemCore))),
         Property("ExpansionLevel", int32), Property("TotalDays", int32),
         Property("TotalMinutes", int32), Property("CurrentSummary", Record(S::SummaryDataClass)),
         Property("CurrentMission", Record(S::MissionDataClass))});
    layouts.furnitureData = MakeLayout(
        S::FurnitureDataClass, S::Library,
        {Property("FurnitureID", int32), Property("Name", MemberType::String()),
         Property("Location", Record(S::LocationClass)),
         Property("Orientation", Record(S::OrientationClass)), Property("WasMoving", boolean),
         Property("SavedShelves", ListOf(S::ShelfDataClass))});
    layouts.shelfData = MakeLayout(S::ShelfDataClass, S::Library,
                                   {Property("ProductID", int32), Property("Quantity", int32)});
    layouts.boxData = MakeLayout(
        S::BoxDataClass, S::Library,
        {Property("Name", MemberType::String()), Property("Location", Record(S::LocationClass)),
         Property("Orientation", Record(S::OrientationClass)), Property("ProductID", int32),
         Property("Quantity", int32), Property("IsOpen", boolean)});
    // Bare names instead of Property, because these are public fields and have no backing field.
    layouts.customPrice =
        MakeLayout(S::CustomPriceClass, S::Library,
                   {{"ProductId", int32}, {"PriceInCents", Primitive(PrimitiveType::Int64)}});
    layouts.summaryData =
        MakeLayout(S::SummaryDataClass, S::Library,
                   {Property("TotalCustomers", int32), Property("PreviousBalance", money),
                    Property("TotalRevenues", money), Property("TotalSpending", money)});
    layouts.missionData = MakeLayout(S::MissionDataClass, S::Library,
                                     {Property("MissionID", int32), Property("Progress", int32),
                                      Property("IsComplete", boolean)});
    layouts.location =
        MakeLayout(S::LocationClass, S::Library, {{"X", single}, {"Y", single}, {"Z", single}});
    layouts.orientation = MakeLayout(S::OrientationClass, S::Library,
                                     {{"X", single}, {"Y", single}, {"Z", single}, {"W", single}});
    layouts.furnitureList = ListLayout(S::FurnitureDataClass);
    layouts.shelfList = ListLayout(S::ShelfDataClass);
    layouts.boxList = ListLayout(S::BoxDataClass);
    layouts.customPriceList = ListLayout(S::CustomPriceClass);
    layouts.intSet = SetLayout(true);
    layouts.emptyIntSet = SetLayout(false);
    // No members, so the encoder adds the comparer with an empty value list.
    layouts.comparer = MakeLayout(ComparerClass(), "", {});
    return layouts;
}

}  // namespace

std::string SaveSchema::BackingField(std::string_view property) {
    return "<" + std::string(property) + ">k__BackingField";
}

std::string SaveSchema::ListClass(std::string_view recordClass) {
    return Generic("System.Collections.Generic.List`1", recordClass, Library);
}

// Cuts from the first comma after "[[" up to the last "]]": of "List`1[[A.B, Lib, Version=1]]" it
// keeps "List`1[[A.B" and "]]". This fits a single, unnested argument, as Generic makes from a
// plain class name.
std::string SaveSchema::WithoutAssemblies(std::string_view typeName) {
    const std::size_t open = typeName.find("[[");
    const std::size_t close = typeName.rfind("]]");
    // No pair of brackets in the right order means no generic argument, so the name comes back
    // unchanged.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::string(typeName);
    }
    const std::size_t comma = typeName.find(',', open);
    // A comma past the closing brackets belongs to the outer type's own assembly, as in
    // "List`1[[A.B]], Lib", and stays. A name already cut also comes back unchanged.
    if (comma == std::string_view::npos || comma > close) {
        return std::string(typeName);
    }
    return std::string(typeName.substr(0, comma)) + std::string(typeName.substr(close));
}

// A local static is built once even when threads race to the first call, and it lives until the
// program ends, so GraphBuilder can hold a reference to it.
const SaveSchema::Layouts& SaveSchema::Get() {
    static const Layouts layouts = MakeLayouts();
    return layouts;
}

}  // namespace game
