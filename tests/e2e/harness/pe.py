"""What a Windows PE file says of itself, read on Linux."""
import struct

FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)


def file_version(path):
    """The file version of its version resource ("1.0.0.0"), or None where it has none."""
    with open(path, "rb") as pe:
        data = pe.read()
    at = data.find(FIXED_FILE_INFO)
    if at < 0:
        return None
    high, low = struct.unpack_from("<II", data, at + 8)
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
