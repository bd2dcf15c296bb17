/*
 * Walks the context's model, with this handler receiving the nodes.
 */
#include "openapi_lint/src/rule_walk_handler.h"

namespace zarvane::openapi_lint {

void RuleWalkHandler::walk() { openapi::visitNodes(&context.model(), *this); }

}  // namespace zarvane::openapi_lint
