// The save records as .NET classes, declared as the game's save files name them: namespace
// Pellanor.Quorvane, automatic properties, [Serializable]. Shared by the Mono interop test
// (SaveInterop.cs) and the Mono save benchmark (bench/game/core/MonoSaveBench.cs).
using System;
using System.Collections.Generic;

namespace Pellanor.Quorvane {

[Serializable] public struct Location { public float X; public float Y; public float Z; }
[Serializable] public struct Orientation { public float X; public float Y; public float Z; public float W; }

[Serializable] public class ShelfData {
    public int ProductID { get; set; }
    public int Quantity { get; set; }
}

[Serializable] public class FurnitureData {
    public int FurnitureID { get; set; }
    public string Name { get; set; }
    public Location Location { get; set; }
    public Orientation Orientation { get; set; }
    public bool WasMoving { get; set; }
    public List<ShelfData> SavedShelves { get; set; }
}

[Serializable] public class BoxData {
    public string Name { get; set; }
    public Location Location { get; set; }
    public Orientation Orientation { get; set; }
    public int ProductID { get; set; }
    public int Quantity { get; set; }
    public bool IsOpen { get; set; }
}

[Serializable] public class CustomPrice {
    public int ProductId;
    public long PriceInCents;
}

[Serializable] public class SummaryData {
    public int TotalCustomers { get; set; }
    public decimal PreviousBalance { get; set; }
    public decimal TotalRevenues { get; set; }
    public decimal TotalSpending { get; set; }
}

[Serializable] public class MissionData {
    public int MissionID { get; set; }
    public int Progress { get; set; }
    public bool IsComplete { get; set; }
}

[Serializable] public class GameData {
    public string StoreName { get; set; }
    public decimal PlayerMoney { get; set; }
    public int CurrentLevel { get; set; }
    public int CurrentExperience { get; set; }
    public List<FurnitureData> SavedFurnitures { get; set; }
    public List<BoxData> SavedBoxes { get; set; }
    public List<CustomPrice> CustomPrices { get; set; }
    public decimal PendingOrdersValue { get; set; }
    public decimal UnpaidProductsValue { get; set; }
    public HashSet<int> LicensedProducts { get; set; }
    public int ExpansionLevel { get; set; }
    public int TotalDays { get; set; }
    public int TotalMinutes { get; set; }
    public SummaryData CurrentSummary { get; set; }
    public MissionData CurrentMission { get; set; }
}

}
