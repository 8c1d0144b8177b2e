"""Whether two pictures are the same, for the page's checks."""
import subprocess


def same_pixels(first, second):
    """Whether two PNGs have the same size and the same colour at every pixel (ImageMagick)."""
    sizes = [subprocess.run(["identify", "-format", "%wx%h", path], capture_output=True, text=True,
                            check=True).stdout for path in (first, second)]
    if sizes[0] != sizes[1]:
        return False, f"sizes differ: {sizes[0]} and {sizes[1]}"
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True)
    return result.returncode == 0, f"{result.stderr.strip()} pixels differ"
