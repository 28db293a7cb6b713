"""Unit systems, unit names and the option code.

The seven unit systems are the ``STM_UNITS_*`` constants of aquaprop.h. A caller value equals the
internal value (MPa, K, kJ/kg, kJ/(kg K), m3/kg, m/s, Pa s, W/(m K)) times the factor of its unit,
minus the offset (pressure and temperature only); the library does every conversion, this module
only names the units.
"""
import enum

from ._library import constants

_UNITS_PREFIX = "STM_UNITS_"

class _Members(type(enum.IntEnum)):
    """Metaclass whose dir() of the enum, and so help(), shows its members, not the hundreds
    of methods of int it inherits."""

    def __dir__(cls):
        return ["__class__", "__doc__", "__members__", "__module__"] + list(cls._member_names_)


_namespace = _Members.__prepare__("UnitSystem", (enum.IntEnum,))
for _name, (_value, _) in sorted(constants.items(), key=lambda kv: kv[1][0]):
    if _name.startswith(_UNITS_PREFIX) and _name != "STM_UNITS_MASK":
        _namespace[_name[len(_UNITS_PREFIX):]] = _value
_namespace["__module__"] = __name__.rpartition(".")[0]
_namespace["__qualname__"] = "UnitSystem"
UnitSystem = _Members("UnitSystem", (enum.IntEnum,), _namespace)
UnitSystem.__doc__ = ("The unit systems of the option code (bits 0-2): "
                      + "; ".join(f"{u.name} = {u.value} ({constants[_UNITS_PREFIX + u.name][1]})" for u in UnitSystem)
                      + ". Gauge pressure (ENGLISH_GAUGE) is the absolute pressure less one standard atmosphere"
                      " (14.6959488 psi).")

IFC67 = constants["STM_IFC67"][0]                   # option-code bit 3
BACKWARD_ONLY = constants["STM_BACKWARD_ONLY"][0]   # option-code bit 4

# Unit names by kind of quantity, one per unit system 0..6.
_UNIT_NAMES = {
    "pressure": ("psia", "bar", "psig", "MPa", "kPa", "bar", "kgf/cm2"),
    "temperature": ("degF", "degC", "degF", "K", "degC", "degC", "degC"),
    "enthalpy": ("Btu/lb", "kJ/kg", "Btu/lb", "kJ/kg", "kJ/kg", "kcal/kg", "kcal/kg"),
    "entropy": ("Btu/(lb degF)", "kJ/(kg K)", "Btu/(lb degF)", "kJ/(kg K)", "kJ/(kg K)", "kcal/(kg K)",
                "kcal/(kg K)"),
    "volume": ("ft3/lb", "m3/kg", "ft3/lb", "m3/kg", "m3/kg", "m3/kg", "m3/kg"),
    "speed": ("ft/s", "m/s", "ft/s", "m/s", "m/s", "m/s", "m/s"),
    "viscosity": ("lb/(ft h)", "mPa s", "lb/(ft h)", "Pa s", "mPa s", "mPa s", "Pa s"),
    "conductivity": ("Btu/(h ft degF)", "W/(m K)", "Btu/(h ft degF)", "W/(m K)", "W/(m K)", "W/(m K)",
                     "kcal/(h m degC)"),
    "dimensionless": ("-",) * 7,
    # The quantities of the state interface (StmState, StmProp):
    "density": ("lb/ft3", "kg/m3", "lb/ft3", "kg/m3", "kg/m3", "kg/m3", "kg/m3"),
    "expansion": ("1/degF", "1/degC", "1/degF", "1/K", "1/degC", "1/degC", "1/degC"),
    "compressibility": ("1/psi", "1/bar", "1/psi", "1/MPa", "1/kPa", "1/bar", "1/(kgf/cm2)"),
    "joule-thomson": ("degF/psi", "degC/bar", "degF/psi", "K/MPa", "degC/kPa", "degC/bar", "degC/(kgf/cm2)"),
    "density per pressure": ("lb/(ft3 psi)", "kg/(m3 bar)", "lb/(ft3 psi)", "kg/(m3 MPa)", "kg/(m3 kPa)",
                             "kg/(m3 bar)", "kg/(m3 kgf/cm2)"),
    "density per enthalpy": ("lb2/(ft3 Btu)", "kg2/(m3 kJ)", "lb2/(ft3 Btu)", "kg2/(m3 kJ)", "kg2/(m3 kJ)",
                             "kg2/(m3 kcal)", "kg2/(m3 kcal)"),
    "diffusivity": ("ft2/h", "mm2/s", "ft2/h", "m2/s", "mm2/s", "mm2/s", "m2/h"),
    "surface tension": ("lbf/ft", "mN/m", "lbf/ft", "N/m", "mN/m", "mN/m", "kgf/m"),
}


def unit_system(units):
    """The UnitSystem named by units: a UnitSystem, its number 0-6, or its name (any case)."""
    if isinstance(units, str):
        try:
            return UnitSystem[units.strip().upper()]
        except KeyError:
            raise ValueError(f"unknown unit system {units!r}; the unit systems are "
                             + ", ".join(u.name for u in UnitSystem)) from None
    if isinstance(units, bool) or not isinstance(units, int):
        raise TypeError(f"units must be a UnitSystem, its number or its name, not {units!r}")
    try:
        return UnitSystem(units)
    except ValueError:
        raise ValueError(f"unknown unit system {units!r}; the unit systems are 0 to {len(UnitSystem) - 1}") from None


_codes = {}  # (units, ifc67, backward_only) -> option code, for the values seen so far


def option_code(units=UnitSystem.SI, ifc67=False, backward_only=False):
    """The option code of a call: the unit system, plus bit 3 (IFC-67) and bit 4 (backward only)."""
    key = (type(units), units, bool(ifc67), bool(backward_only))
    code = _codes.get(key)
    if code is None:
        code = int(unit_system(units)) | (IFC67 if ifc67 else 0) | (BACKWARD_ONLY if backward_only else 0)
        if len(_codes) < 256:  # names in any spelling: keep the table small
            _codes[key] = code
    return code


def unit_name(kind, units):
    """The name of the unit of a kind of quantity ('pressure', 'enthalpy', ...) in a unit system."""
    return _UNIT_NAMES[kind][unit_system(units)]
