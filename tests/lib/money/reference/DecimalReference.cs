// Writes decimal_reference.txt: operations on System.Decimal values and what .NET gives for
// them, one case a line, for decimal_reference_test.cpp to replay. The values lean towards
// the hard places: 96-bit magnitudes, scales 0 and 28, exact halves, overflow.
//
//   mcs -out:DecimalReference.exe DecimalReference.cs && mono DecimalReference.exe > ../decimal_reference.txt
//
// A line is "op operands = result"; a decimal is written as its four GetBits words, a
// failure as OVF (overflow), DIV0 or FMT (not a number).
using System;
using System.Globalization;
using System.Numerics;
using System.Text;

class DecimalReference {
    static readonly Random random = new Random(20250307);
    static readonly BigInteger Max = (BigInteger.One << 96) - 1;
    static readonly BigInteger[] Specials = {
        0, 1, 2, 3, 5, 7, 9, 10, 11, 15, 25, 49, 50, 51, 99, 100, 101, 199, 240, 735, 1000000000,
        uint.MaxValue, (BigInteger)uint.MaxValue + 1, ulong.MaxValue, (BigInteger)ulong.MaxValue + 1,
        Max, Max - 1, Max / 10, Max / 10 + 1, BigInteger.Pow(10, 28), BigInteger.Pow(10, 28) - 1,
        5 * BigInteger.Pow(10, 27), BigInteger.Pow(3, 60), BigInteger.One << 95, BigInteger.Pow(10, 19)
    };

    static BigInteger RandomBits(int bits) {
        var bytes = new byte[bits / 8 + 2];
        random.NextBytes(bytes);
        bytes[bytes.Length - 1] = 0;
        return new BigInteger(bytes) & ((BigInteger.One << bits) - 1);
    }

    static decimal RandomDecimal() {
        BigInteger magnitude;
        double k = random.NextDouble();
        if (k < 0.35) magnitude = Specials[random.Next(Specials.Length)];
        else if (k < 0.55) magnitude = random.Next(0, 1000000);
        else magnitude = RandomBits(new[] { 32, 64, 96 }[random.Next(3)]);
        if (random.NextDouble() < 0.2 && magnitude > 0) magnitude = BigInteger.Max(0, BigInteger.Min(Max, magnitude + random.Next(-3, 4)));
        int[] scales = { 0, 0, 1, 2, 2, 3, 9, 19, 27, 28, random.Next(29) };
        int scale = scales[random.Next(scales.Length)];
        bool negative = random.NextDouble() < 0.4;
        return new decimal((int)(uint)(magnitude & uint.MaxValue), (int)(uint)((magnitude >> 32) & uint.MaxValue),
                           (int)(uint)((magnitude >> 64) & uint.MaxValue), negative, (byte)scale);
    }

    static string Bits(decimal d) {
        int[] b = decimal.GetBits(d);
        return b[0] + " " + b[1] + " " + b[2] + " " + b[3];
    }

    static string RandomNumberText() {
        var s = new StringBuilder();
        if (random.NextDouble() < 0.3) s.Append(random.NextDouble() < 0.5 ? "-" : "+");
        int integerDigits = random.Next(0, 32);
        for (int i = 0; i < integerDigits; i++) s.Append((char)('0' + random.Next(10)));
        if (integerDigits == 0 || random.NextDouble() < 0.7) {
            s.Append('.');
            int places = random.Next(integerDigits == 0 ? 1 : 0, 36);
            if (random.NextDouble() < 0.2) s.Append('0', random.Next(20, 30));
            for (int i = 0; i < places; i++) s.Append((char)('0' + random.Next(10)));
        }
        return s.ToString();
    }

    static void Main() {
        var invariant = CultureInfo.InvariantCulture;
        var o = Console.Out;
        string[] binary = { "add", "sub", "mul", "div", "cmp" };
        for (int i = 0; i < 1000; i++) {
            string op = binary[i % binary.Length];
            decimal a = RandomDecimal(), b = RandomDecimal();
            string r;
            try {
                switch (op) {
                    case "add": r = Bits(a + b); break;
                    case "sub": r = Bits(a - b); break;
                    case "mul": r = Bits(a * b); break;
                    case "div": r = Bits(a / b); break;
                    default: r = decimal.Compare(a, b).ToString(invariant); break;
                }
            } catch (OverflowException) { r = "OVF"; } catch (DivideByZeroException) { r = "DIV0"; }
            o.WriteLine(op + " " + Bits(a) + " " + Bits(b) + " = " + r);
        }
        for (int i = 0; i < 200; i++) {
            decimal a = RandomDecimal();
            int places = random.Next(29);
            o.WriteLine("round " + Bits(a) + " " + places + " = " + Bits(Math.Round(a, places, MidpointRounding.ToEven)) + " " + Bits(Math.Round(a, places, MidpointRounding.AwayFromZero)));
            o.WriteLine("whole " + Bits(a) + " = " + Bits(Math.Truncate(a)) + " " + Bits(Math.Floor(a)) + " " + Bits(Math.Ceiling(a)));
            o.WriteLine("text " + Bits(a) + " = " + a.ToString(invariant));
            o.WriteLine("double " + Bits(a) + " = " + BitConverter.DoubleToInt64Bits((double)a));
        }
        for (int i = 0; i < 200; i++) {
            float f = random.NextDouble() < 0.5 ? (float)(random.NextDouble() * 2000 - 1000) : (float)(Math.Pow(10, random.NextDouble() * 60 - 31) * (random.Next(2) * 2 - 1));
            if (random.NextDouble() < 0.3) f = (float)Math.Round(f, random.Next(4));
            int fbits = BitConverter.ToInt32(BitConverter.GetBytes(f), 0);
            string fr; try { fr = Bits(new decimal(f)); } catch (OverflowException) { fr = "OVF"; }
            o.WriteLine("float " + fbits + " = " + fr);
            double d = random.NextDouble() < 0.5 ? random.NextDouble() * 2e6 - 1e6 : Math.Pow(10, random.NextDouble() * 60 - 31) * (random.Next(2) * 2 - 1);
            if (random.NextDouble() < 0.3) d = Math.Round(d, random.Next(7));
            string dr; try { dr = Bits(new decimal(d)); } catch (OverflowException) { dr = "OVF"; }
            o.WriteLine("fromdouble " + BitConverter.DoubleToInt64Bits(d) + " = " + dr);
        }
        for (int i = 0; i < 300; i++) {
            string s = RandomNumberText();
            string r;
            try { r = Bits(decimal.Parse(s, NumberStyles.Number, invariant)); } catch (OverflowException) { r = "OVF"; } catch (FormatException) { r = "FMT"; }
            o.WriteLine("parse " + s + " = " + r);
        }
    }
}
