// Unicode text -> Windows-1250 bytes through one table made from the module's own code points.
// A character that Windows-1250 lacks becomes "?", as the windows hold it.

const Question = 0x3f;

export class Cp1250Encoder {
    private readonly byteOf = new Int16Array(0x10000).fill(-1);

    constructor(codePoints: Uint32Array) {
        codePoints.forEach((point, byte) => {
            this.byteOf[point] = byte;
        });
    }

    encode(text: string): Uint8Array {
        const bytes = new Uint8Array(text.length);
        let size = 0;
        for (let i = 0; i < text.length; ++i) {
            const unit = text.charCodeAt(i);
            const byte = this.byteOf[unit];
            if (byte >= 0) {
                bytes[size++] = byte;
                continue;
            }
            bytes[size++] = Question;
            // A character beyond the basic plane is one "?", not two.
            if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.length) {
                const next = text.charCodeAt(i + 1);
                if (next >= 0xdc00 && next < 0xe000)
                    ++i;
            }
        }
        return bytes.subarray(0, size);
    }
}
