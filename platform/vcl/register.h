// SPDX-License-Identifier: MIT
// Makes the library's creatable classes known to the form reader by name.
#pragma once

void RegisterVclClasses();
