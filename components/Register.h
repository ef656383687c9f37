// SPDX-License-Identifier: MIT
// Makes the component library's classes known to the form reader by name (idempotent).
#pragma once

void RegisterComponentClasses();
