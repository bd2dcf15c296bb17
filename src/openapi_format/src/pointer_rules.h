#pragma once

#include <string>
#include <string_view>

#include "openapi_format/src/configuration.h"

// The kind of an OpenAPI object found from its JSON Pointer text alone, so that invalid or
// partial documents can be formatted too. Each rule matches whole, escaped pointer texts.
namespace zarvane::openapi_format {

// The kind of the first rule that holds for the pointer, in the order below; None when none does.
ConfigKey jpointerToConfigKey(const std::string& pointer);

bool isOpenAPIPtr(std::string_view pointer);
bool isInfoPtr(std::string_view pointer);
bool isContactPtr(std::string_view pointer);
bool isLicensePtr(std::string_view pointer);
bool isServerPtr(std::string_view pointer);
bool isServerVariablePtr(std::string_view pointer);
bool isPathsPtr(std::string_view pointer);
bool isPathItemPtr(std::string_view pointer);
bool isOperationPtr(std::string_view pointer);
bool isComponentsPtr(std::string_view pointer);
bool isExternalDocumentationPtr(std::string_view pointer);
bool isParameterPtr(std::string_view pointer);
bool isRequestBodyPtr(std::string_view pointer);
bool isMediaTypePtr(std::string_view pointer);
bool isResponsesPtr(std::string_view pointer);
bool isResponsePtr(std::string_view pointer);
bool isTagPtr(std::string_view pointer);
bool isEncodingPtr(std::string_view pointer);
bool isExamplePtr(std::string_view pointer);
bool isLinkPtr(std::string_view pointer);
bool isHeaderPtr(std::string_view pointer);
// A reference cannot be told from its pointer, so this rule never holds.
bool isReferencePtr(std::string_view pointer);
bool isSchemaPtr(std::string_view pointer);
bool isDiscriminatorPtr(std::string_view pointer);
bool isXmlPtr(std::string_view pointer);
bool isSecuritySchemePtr(std::string_view pointer);
bool isOAuthFlowsPtr(std::string_view pointer);

}  // namespace zarvane::openapi_format
