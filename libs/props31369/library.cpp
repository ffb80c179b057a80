// Tarnwick31369: physical properties of natural gas by GOST 31369-2021.
