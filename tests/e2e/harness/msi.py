"""What a Windows Installer package says of itself, read with msitools."""
import re


def codes(processes, package):
    """The package's product code and package code (its summary's revision number)."""
    properties = processes.run_ok(["msiinfo", "export", package, "Property"])
    summary = processes.run_ok(["msiinfo", "suminfo", package])
    return (re.search(r"^ProductCode\t(.*)$", properties, re.M).group(1),
            re.search(r"^Revision number \(UUID\): (.*)$", summary, re.M).group(1))
