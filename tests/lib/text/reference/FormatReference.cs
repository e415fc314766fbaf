// Writes format_reference.txt: values of every kind the game formats, an item format, and
// the text .NET writes for "{0:format}" with the invariant culture, one case a line, for
// format_reference_test.cpp to replay. Formats .NET refuses are left out.
//
//   mcs -out:FormatReference.exe FormatReference.cs && mono FormatReference.exe > ../format_reference.txt
//
// A line is kind, value, format and text, separated by tabs. Values: int32 and int64 in
// decimal, float and double as their bits, decimal as its four GetBits words, a time span
// in ticks, a date as year month day hour minute second millisecond.
using System;
using System.Globalization;

class FormatReference {
    static readonly Random random = new Random(20250307);
    static T Pick<T>(T[] items) { return items[random.Next(items.Length)]; }

    static readonly string[] NumberFormats = {
        "", "N2", "F2", "N0", "F0", "N", "F", "G", "G3", "G10", "E", "E2", "e3", "P", "P1", "N4",
        "F3", "D", "D3", "D8", "X", "x8", "R", "G17", "E16", "N1", "F5", "g"
    };
    static readonly string[] SpanFormats = {
        "", "c", "g", "G", "mm\\:ss", "hh\\:mm\\:ss", "m\\:ss", "dd\\.hh\\:mm", "%m", "ss\\.fff",
        "ss\\.FFF", "'T'mm", "h\\h", "d\\.hh\\:mm\\:ss\\.fffffff", "s\\.f"
    };
    static readonly string[] DateFormats = {
        "", "hh:mm tt", "dd-MM-yyyy", "d", "D", "t", "T", "g", "G", "f", "F", "s", "u", "m", "y",
        "o", "r", "yy", "yyyyy", "h t", "H:m:s", "ddd MMM", "dddd MMMM", "M/d/y", "HH:mm:ss.fff",
        "ss.FFF", "'on' dddd", "%d", "hh\\h", "yyyy-MM-ddTHH:mm", "fffffff", "FFFFFFF"
    };

    static double RandomDouble() {
        double k = random.NextDouble();
        if (k < 0.3) return Math.Round(random.NextDouble() * 20000 - 10000, random.Next(5));
        if (k < 0.5) return random.Next(-1000000, 1000000) / 1000.0 + Pick(new[] { 0.005, 0.0005, 0.125, 0.5, 0 });
        if (k < 0.8) return Math.Pow(10, random.NextDouble() * 45 - 20) * (random.Next(2) * 2 - 1);
        return Pick(new[] { 0.0, -0.0, 1.005, 2.675, 0.125, 0.1 + 0.2, 1e15, 1e16, 123456789012345.6,
                            1e-5, 1e-4, double.PositiveInfinity, double.NegativeInfinity, double.NaN,
                            -0.001, 0.045, 1.45, 2.5, 3.5, -2.5, 1234567890123.125 });
    }

    static float RandomFloat() {
        double k = random.NextDouble();
        if (k < 0.4) return (float)Math.Round(random.NextDouble() * 2000 - 1000, random.Next(4));
        if (k < 0.7) return (float)(Math.Pow(10, random.NextDouble() * 22 - 10) * (random.Next(2) * 2 - 1));
        float size = Pick(new[] { 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.1f, 0.2f, 1.1f });
        if (k < 0.85) return size * 100f;  // a box side in hundredths, as the HUD computes it
        return Pick(new[] { 0.3f, 0.1f, 1.005f, 2.675f, 0.125f, 7.35f, 2.4f, 1.25f, 0.35f, -0.001f });
    }

    static decimal RandomDecimal() {
        long[] specials = { 0, 1, 5, 15, 25, 125, 2475, 24875, 199, 240 };
        int lo, mid, hi;
        if (random.NextDouble() < 0.4) {
            long m = random.NextDouble() < 0.5 ? Pick(specials) : (long)(random.NextDouble() * Math.Pow(10, random.Next(1, 13)));
            lo = (int)(uint)(m & 0xFFFFFFFF); mid = (int)(uint)(m >> 32); hi = 0;
        } else {
            lo = random.Next() ^ (random.Next() << 1); mid = random.Next() ^ (random.Next() << 1); hi = random.NextDouble() < 0.5 ? 0 : random.Next();
        }
        int scale = Pick(new[] { 0, 1, 2, 2, 3, 4, random.Next(29) });
        return new decimal(lo, mid, hi, random.NextDouble() < 0.3, (byte)scale);
    }

    static void Main() {
        var c = CultureInfo.InvariantCulture;
        var o = Console.Out;
        string[] kinds = { "int32", "int64", "double", "double", "float", "float", "decimal", "decimal", "timespan", "datetime" };
        int written = 0;
        while (written < 2500) {
            string kind = Pick(kinds), value, format;
            object argument;
            switch (kind) {
                case "int32": {
                    int v = Pick(new[] { 0, 1, -1, 7, -7, int.MaxValue, int.MinValue, random.Next(-1000000, 1000000), random.Next(int.MinValue, int.MaxValue) });
                    argument = v; value = v.ToString(c); format = Pick(NumberFormats); break;
                }
                case "int64": {
                    long v = Pick(new[] { 0L, long.MaxValue, long.MinValue, (long)random.Next() * random.Next(-100000, 100000), ((long)random.Next() << 33) ^ random.Next() });
                    argument = v; value = v.ToString(c); format = Pick(NumberFormats); break;
                }
                case "double": {
                    double v = RandomDouble();
                    argument = v; value = BitConverter.DoubleToInt64Bits(v).ToString(c); format = Pick(NumberFormats); break;
                }
                case "float": {
                    float v = RandomFloat();
                    argument = v; value = BitConverter.ToInt32(BitConverter.GetBytes(v), 0).ToString(c); format = Pick(NumberFormats); break;
                }
                case "decimal": {
                    decimal v = RandomDecimal();
                    int[] b = decimal.GetBits(v);
                    argument = v; value = b[0] + " " + b[1] + " " + b[2] + " " + b[3]; format = Pick(NumberFormats); break;
                }
                case "timespan": {
                    long ticks = Pick(new long[] { 0, 1, 59, 60, 61, 75, 599, 600, 3599, 3600, 3661, 86399, 86400, 90061 }) * TimeSpan.TicksPerSecond;
                    if (random.NextDouble() < 0.5) ticks = (long)(random.NextDouble() * 1e5) * 10000L;
                    if (random.NextDouble() < 0.2) ticks = -ticks;
                    argument = new TimeSpan(ticks); value = ticks.ToString(c); format = Pick(SpanFormats); break;
                }
                default: {
                    var d = new DateTime(random.Next(1, 10000), random.Next(1, 13), random.Next(1, 29), random.Next(24), random.Next(60), random.Next(60), random.NextDouble() < 0.5 ? 0 : random.Next(1000));
                    argument = d; value = d.Year + " " + d.Month + " " + d.Day + " " + d.Hour + " " + d.Minute + " " + d.Second + " " + d.Millisecond;
                    format = Pick(DateFormats); break;
                }
            }
            string text;
            try { text = string.Format(c, "{0:" + format + "}", argument); } catch (FormatException) { continue; }
            o.WriteLine(kind + "\t" + value + "\t" + format + "\t" + text);
            written++;
        }
    }
}
