// Times Mono's BinaryFormatter on the large store of tests/game/core/sample_game_states.cpp
// (built here again, value for value): serialise into memory, then deserialise, after a
// warm-up for the JIT. Compiled with tests/interop/SaveRecords.cs; run by scripts/bench-mono-save.
// Prints one line: serialize_ms=… deserialize_ms=… roundtrip_ms=… bytes=…
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Pellanor.Quorvane {

static class MonoSaveBench {
    static FurnitureData Shelving(int index) {
        var piece = new FurnitureData {
            FurnitureID = 1 + index % 7,
            Name = "Raf " + (index % 7),
            Location = new Location { X = index * 1.25f, Y = 0f, Z = -index * 0.5f },
            Orientation = new Orientation { X = 0f, Y = (float)Math.Sin(index * 0.1f), Z = 0f,
                                            W = (float)Math.Cos(index * 0.1f) },
            WasMoving = index == 17,
            SavedShelves = new List<ShelfData>(),
        };
        for (int shelf = 0; shelf < 5; ++shelf) {
            piece.SavedShelves.Add(new ShelfData {
                ProductID = shelf == 4 ? 0 : 100 + (index + shelf) % 60,
                Quantity = shelf == 4 ? 0 : (index * 3 + shelf) % 24 });
        }
        return piece;
    }

    static BoxData Box(int index) {
        return new BoxData {
            Name = index % 3 == 0 ? "Box_Small" : "Box_Large",
            Location = new Location { X = index * 0.3f, Y = 0.05f * (index % 4), Z = 12f - index * 0.01f },
            Orientation = new Orientation { X = 0f, Y = 0.38268343f, Z = 0f, W = 0.9238795f },
            ProductID = index % 11 == 0 ? 0 : 100 + index % 60,
            Quantity = index % 11 == 0 ? 0 : 1 + index % 36,
            IsOpen = index % 2 == 0,
        };
    }

    static GameData LargeStore() {
        var data = new GameData {
            StoreName = "ÇAĞRI MARKET", PlayerMoney = 1234567.89m, CurrentLevel = 23,
            CurrentExperience = 417, SavedFurnitures = new List<FurnitureData>(),
            SavedBoxes = new List<BoxData>(), CustomPrices = new List<CustomPrice>(),
            PendingOrdersValue = 310.40m, UnpaidProductsValue = 12.75m,
            LicensedProducts = new HashSet<int>(), ExpansionLevel = 4, TotalDays = 58,
            TotalMinutes = 1139,
            CurrentSummary = new SummaryData { TotalCustomers = 143, PreviousBalance = 1200000.00m,
                                               TotalRevenues = 40567.89m, TotalSpending = 6000.00m },
            CurrentMission = new MissionData { MissionID = 12, Progress = 7 },
        };
        for (int i = 0; i < 200; ++i) data.SavedFurnitures.Add(Shelving(i));
        for (int i = 0; i < 500; ++i) data.SavedBoxes.Add(Box(i));
        for (int i = 0; i < 100; ++i) data.CustomPrices.Add(new CustomPrice { ProductId = 100 + i, PriceInCents = 99 + i * 37 });
        for (int i = 0; i < 60; ++i) data.LicensedProducts.Add(100 + i);
        return data;
    }

    static int Main(string[] args) {
        int rounds = args.Length > 0 ? int.Parse(args[0]) : 200;
        var store = LargeStore();
        var formatter = new BinaryFormatter();
        long bytes = 0;
        for (int i = 0; i < 30; ++i) {  // warm-up: the JIT compiles the formatter's paths
            var warm = new MemoryStream();
            formatter.Serialize(warm, store);
            warm.Position = 0;
            formatter.Deserialize(warm);
        }
        var serialize = new Stopwatch();
        var deserialize = new Stopwatch();
        for (int i = 0; i < rounds; ++i) {
            var stream = new MemoryStream();
            serialize.Start();
            formatter.Serialize(stream, store);
            serialize.Stop();
            bytes = stream.Length;
            stream.Position = 0;
            deserialize.Start();
            var back = (GameData)formatter.Deserialize(stream);
            deserialize.Stop();
            if (back.SavedBoxes.Count != 500) return 1;
        }
        double s = serialize.Elapsed.TotalMilliseconds / rounds;
        double d = deserialize.Elapsed.TotalMilliseconds / rounds;
        Console.WriteLine(string.Format(System.Globalization.CultureInfo.InvariantCulture,
            "serialize_ms={0:F3} deserialize_ms={1:F3} roundtrip_ms={2:F3} bytes={3}", s, d, s + d, bytes));
        return 0;
    }
}

}
