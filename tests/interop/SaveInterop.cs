// Checks our save files against a real BinaryFormatter, with the classes of SaveRecords.cs.
// Built as Assembly-CSharp.exe so that the assembly name matches ours.
//   check FILE   reads FILE and compares every value with Expected(); exit 0 when all match
//   write FILE   writes Expected() to FILE
//   copy IN OUT  reads IN and writes what it read to OUT
// The expected state is the one tests/interop/interop_state.cpp builds; keep them equal.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Pellanor.Quorvane {

static class SaveInterop {
    static float FromBits(uint bits) {
        return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
    }

    static Location At(float x, float y, float z) {
        return new Location { X = x, Y = y, Z = z };
    }

    static Orientation Turn(float x, float y, float z, float w) {
        return new Orientation { X = x, Y = y, Z = z, W = w };
    }

    static GameData Expected() {
        var box = new BoxData { Name = "Box_Small", Location = At(FromBits(0x7FC00000u), 0.5f, -0.0f),
                                Orientation = Turn(0f, 0.38268343f, 0f, 0.9238795f), ProductID = 41,
                                Quantity = 12, IsOpen = true };
        return new GameData {
            StoreName = "Çağrı Market İş",
            PlayerMoney = 1234567.89m,
            CurrentLevel = 7,
            CurrentExperience = 123,
            SavedFurnitures = new List<FurnitureData> {
                new FurnitureData { FurnitureID = 3, Name = "Kasa", Location = At(1.5f, 0f, -2.25f),
                                    Orientation = Turn(0f, 0.70710677f, 0f, 0.70710677f) },
                new FurnitureData { FurnitureID = 9, Name = "Buzdolabı", Location = At(-0.0f, 1e-45f, 3.4028235e38f),
                                    Orientation = Turn(0f, 0f, 0f, 1f), WasMoving = true,
                                    SavedShelves = new List<ShelfData> {
                                        new ShelfData { ProductID = 0, Quantity = 0 },
                                        new ShelfData { ProductID = 41, Quantity = 6 },
                                        new ShelfData { ProductID = 41, Quantity = 0 } } },
                null,
                new FurnitureData { FurnitureID = 4, SavedShelves = new List<ShelfData>() },
            },
            SavedBoxes = new List<BoxData> { box, box, new BoxData { Orientation = Turn(0f, 0f, 0f, 1f) } },
            CustomPrices = new List<CustomPrice> {
                new CustomPrice { ProductId = 41, PriceInCents = 250 },
                new CustomPrice { ProductId = 42, PriceInCents = long.MaxValue } },
            PendingOrdersValue = 0.0000000000000000000000000001m,
            UnpaidProductsValue = -2.50m,
            LicensedProducts = new HashSet<int> { 1, 41, 42, -5, int.MaxValue },
            ExpansionLevel = 2,
            TotalDays = 14,
            TotalMinutes = 1439,
            CurrentSummary = new SummaryData { TotalCustomers = 58, PreviousBalance = 7.9228162514264337593543950335m,
                                               TotalRevenues = 79228162514264337593543950335m, TotalSpending = 0.00m },
            CurrentMission = null,
        };
    }

    static List<string> faults = new List<string>();

    static void Same(string where, object expected, object actual) {
        if (!Equals(expected, actual)) {
            faults.Add(where + ": expected " + (expected ?? "null") + ", read " + (actual ?? "null"));
        }
    }

    static void SameMoney(string where, decimal expected, decimal actual) {
        Same(where, string.Join(",", decimal.GetBits(expected)), string.Join(",", decimal.GetBits(actual)));
    }

    static void SameFloat(string where, float expected, float actual) {
        Same(where, BitConverter.ToString(BitConverter.GetBytes(expected)), BitConverter.ToString(BitConverter.GetBytes(actual)));
    }

    static void SamePlace(string where, Location expected, Location actual) {
        SameFloat(where + ".X", expected.X, actual.X);
        SameFloat(where + ".Y", expected.Y, actual.Y);
        SameFloat(where + ".Z", expected.Z, actual.Z);
    }

    static void SameTurn(string where, Orientation expected, Orientation actual) {
        SameFloat(where + ".X", expected.X, actual.X);
        SameFloat(where + ".Y", expected.Y, actual.Y);
        SameFloat(where + ".Z", expected.Z, actual.Z);
        SameFloat(where + ".W", expected.W, actual.W);
    }

    static bool BothOrNeither(string where, object expected, object actual) {
        if ((expected == null) != (actual == null)) {
            faults.Add(where + ": null on one side only");
            return false;
        }
        return expected != null;
    }

    static void Compare(GameData e, GameData a) {
        Same("StoreName", e.StoreName, a.StoreName);
        SameMoney("PlayerMoney", e.PlayerMoney, a.PlayerMoney);
        Same("CurrentLevel", e.CurrentLevel, a.CurrentLevel);
        Same("CurrentExperience", e.CurrentExperience, a.CurrentExperience);
        if (BothOrNeither("SavedFurnitures", e.SavedFurnitures, a.SavedFurnitures)) {
            Same("SavedFurnitures.Count", e.SavedFurnitures.Count, a.SavedFurnitures.Count);
            for (int i = 0; i < Math.Min(e.SavedFurnitures.Count, a.SavedFurnitures.Count); ++i) {
                var x = e.SavedFurnitures[i];
                var y = a.SavedFurnitures[i];
                string at = "SavedFurnitures[" + i + "]";
                if (!BothOrNeither(at, x, y)) continue;
                Same(at + ".FurnitureID", x.FurnitureID, y.FurnitureID);
                Same(at + ".Name", x.Name, y.Name);
                SamePlace(at + ".Location", x.Location, y.Location);
                SameTurn(at + ".Orientation", x.Orientation, y.Orientation);
                Same(at + ".WasMoving", x.WasMoving, y.WasMoving);
                if (BothOrNeither(at + ".SavedShelves", x.SavedShelves, y.SavedShelves)) {
                    Same(at + ".SavedShelves.Count", x.SavedShelves.Count, y.SavedShelves.Count);
                    for (int s = 0; s < Math.Min(x.SavedShelves.Count, y.SavedShelves.Count); ++s) {
                        Same(at + ".SavedShelves[" + s + "].ProductID", x.SavedShelves[s].ProductID, y.SavedShelves[s].ProductID);
                        Same(at + ".SavedShelves[" + s + "].Quantity", x.SavedShelves[s].Quantity, y.SavedShelves[s].Quantity);
                    }
                }
            }
        }
        if (BothOrNeither("SavedBoxes", e.SavedBoxes, a.SavedBoxes)) {
            Same("SavedBoxes.Count", e.SavedBoxes.Count, a.SavedBoxes.Count);
            for (int i = 0; i < Math.Min(e.SavedBoxes.Count, a.SavedBoxes.Count); ++i) {
                var x = e.SavedBoxes[i];
                var y = a.SavedBoxes[i];
                string at = "SavedBoxes[" + i + "]";
                Same(at + ".Name", x.Name, y.Name);
                SamePlace(at + ".Location", x.Location, y.Location);
                SameTurn(at + ".Orientation", x.Orientation, y.Orientation);
                Same(at + ".ProductID", x.ProductID, y.ProductID);
                Same(at + ".Quantity", x.Quantity, y.Quantity);
                Same(at + ".IsOpen", x.IsOpen, y.IsOpen);
            }
            if (a.SavedBoxes.Count >= 3) {
                Same("SavedBoxes[0] is SavedBoxes[1]", true, Object.ReferenceEquals(a.SavedBoxes[0], a.SavedBoxes[1]));
                Same("SavedBoxes[0] is not SavedBoxes[2]", false, Object.ReferenceEquals(a.SavedBoxes[0], a.SavedBoxes[2]));
            }
        }
        if (BothOrNeither("CustomPrices", e.CustomPrices, a.CustomPrices)) {
            Same("CustomPrices.Count", e.CustomPrices.Count, a.CustomPrices.Count);
            for (int i = 0; i < Math.Min(e.CustomPrices.Count, a.CustomPrices.Count); ++i) {
                Same("CustomPrices[" + i + "].ProductId", e.CustomPrices[i].ProductId, a.CustomPrices[i].ProductId);
                Same("CustomPrices[" + i + "].PriceInCents", e.CustomPrices[i].PriceInCents, a.CustomPrices[i].PriceInCents);
            }
        }
        SameMoney("PendingOrdersValue", e.PendingOrdersValue, a.PendingOrdersValue);
        SameMoney("UnpaidProductsValue", e.UnpaidProductsValue, a.UnpaidProductsValue);
        if (BothOrNeither("LicensedProducts", e.LicensedProducts, a.LicensedProducts)) {
            Same("LicensedProducts", true, e.LicensedProducts.SetEquals(a.LicensedProducts));
            Same("LicensedProducts can grow", true, a.LicensedProducts.Add(77) && a.LicensedProducts.Contains(77));
        }
        Same("ExpansionLevel", e.ExpansionLevel, a.ExpansionLevel);
        Same("TotalDays", e.TotalDays, a.TotalDays);
        Same("TotalMinutes", e.TotalMinutes, a.TotalMinutes);
        if (BothOrNeither("CurrentSummary", e.CurrentSummary, a.CurrentSummary)) {
            Same("CurrentSummary.TotalCustomers", e.CurrentSummary.TotalCustomers, a.CurrentSummary.TotalCustomers);
            SameMoney("CurrentSummary.PreviousBalance", e.CurrentSummary.PreviousBalance, a.CurrentSummary.PreviousBalance);
            SameMoney("CurrentSummary.TotalRevenues", e.CurrentSummary.TotalRevenues, a.CurrentSummary.TotalRevenues);
            SameMoney("CurrentSummary.TotalSpending", e.CurrentSummary.TotalSpending, a.CurrentSummary.TotalSpending);
        }
        BothOrNeither("CurrentMission", e.CurrentMission, a.CurrentMission);
    }

    static object Read(string path) {
        using (var file = File.OpenRead(path)) {
            return new BinaryFormatter().Deserialize(file);
        }
    }

    static void Write(string path, object graph) {
        using (var file = File.Create(path)) {
            new BinaryFormatter().Serialize(file, graph);
        }
    }

    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "check") {
            var read = Read(args[1]) as GameData;
            if (read == null) {
                Console.WriteLine("the root is not a Pellanor.Quorvane.GameData");
                return 1;
            }
            Compare(Expected(), read);
            foreach (var fault in faults) Console.WriteLine(fault);
            return faults.Count == 0 ? 0 : 1;
        }
        if (args.Length == 2 && args[0] == "write") {
            Write(args[1], Expected());
            return 0;
        }
        if (args.Length == 3 && args[0] == "copy") {
            Write(args[2], Read(args[1]));
            return 0;
        }
        Console.WriteLine("usage: check FILE | write FILE | copy IN OUT");
        return 2;
    }
}

}
