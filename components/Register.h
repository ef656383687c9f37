// SPDX-License-Identifier: MIT
#pragma once

// Makes the component library's classes known to the form reader by name (idempotent).
// What a program that reads forms with our controls calls.
void RegisterComponentClasses();

// Runs every unit's Register, as a form designer does once it has installed its hook with
// SetRegisterComponentsHook (without one, the first Register raises EComponentError).
void RegisterComponentUnits();
