/*
 * Lets a header declare pointers and references to these types without including their
 * definitions. Code that creates or destroys one, or reaches its members, needs the full
 * definition. OpenAPIReadResult is declared with struct, the others with class.
 */
#pragma once

// Forward declarations of the model's classes, for headers that only name them.
namespace zarvane::openapi {

class Callback;
class Components;
class Contact;
class Discriminator;
class Encoding;
class Example;
class Examples;
class ExternalDocumentation;
class Header;
class Info;
class License;
class Link;
class MediaType;
class Node;
class OAuth2SecurityScheme;
class OAuthFlow;
class OAuthFlows;
class OpenAPI;
class Operation;
class Parameter;
class PathItem;
class Paths;
class Reference;
class RequestBody;
class Response;
class Responses;
class Schema;
class SchemaDialect;
class SchemaDialectRegistry;
class SchemaFormat;
class SchemaFormatRegistry;
class SchemaOrMediaType;
class SecurityRequirement;
class SecurityScheme;
class Server;
class ServerVariable;
class Tag;
class XML;
struct OpenAPIReadResult;

}  // namespace zarvane::openapi
