// The designer's window-free operations live beside this file, one unit each.
