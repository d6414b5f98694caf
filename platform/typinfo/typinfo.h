// The reflection layer: published properties, methods and fields of platform classes.
#pragma once

#include "platform/typinfo/prop_info.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"
#include "platform/typinfo/publish.h"
#include "platform/typinfo/published_members.h"
#include "platform/typinfo/type_info.h"
#include "platform/typinfo/type_kind.h"
