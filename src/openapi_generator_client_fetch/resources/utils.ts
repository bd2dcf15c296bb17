
      export type JSONValue = null | boolean | number | string | JSONValue[] | { [key: string]: JSONValue };

      export type APIClientErrorKind = 'config' | 'network' | 'logic';

      export class APIClientError extends Error {
        readonly kind: APIClientErrorKind;
        readonly original?: unknown;

        constructor(kind: APIClientErrorKind, message: string, original?: unknown) {
          super(message);
          this.kind = kind;
          this.original = original;
        }
      }

      export type FetchFunc = (url: string, init: RequestInit) => Promise<Response>;
      export type SuccessCallbackFunc = (actionName: string, params: unknown, response: JSONValue) => void;

      let rootUrl = '';
      let fetchFunc: FetchFunc | null = typeof fetch === 'function' ? fetch : null;
      let successCallback: SuccessCallbackFunc | null = null;

      export type InitParams = {
        rootUrl: string;
        fetcher?: FetchFunc;
        successCallback?: SuccessCallbackFunc;
      };

      export function init(params: InitParams): void {
        if (!params.rootUrl) {
          throw new APIClientError('config', "Expected rootUrl to be a non-empty string");
        }
        rootUrl = params.rootUrl;
        if (params.fetcher) fetchFunc = params.fetcher;
        if (params.successCallback) successCallback = params.successCallback;
      }

      // Percent-encodes all but RFC 3986's unreserved characters.
      function encodeStrictly(text: string): string {
        return encodeURIComponent(text).replace(/[!'()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
      }

      // An object literal or JSON value, not an array, Date, Blob or other class instance.
      function isPlainObject(value: unknown): value is Record<string, unknown> {
        if (typeof value !== 'object' || value === null) return false;
        const prototype = Object.getPrototypeOf(value);
        return prototype === Object.prototype || prototype === null;
      }

      // One value as text: JSON for a plain object or array (which no style spreads further),
      // ISO text for a Date (as JSON gives it), else its String.
      function valueText(value: unknown): string {
        if (value instanceof Date) {
          if (Number.isNaN(value.getTime())) throw new APIClientError('config', "Cannot send an invalid Date");
          return value.toISOString();
        }
        return isPlainObject(value) || Array.isArray(value) ? JSON.stringify(value) : String(value);
      }

      // A media type in lower case, without its parameters.
      function bareMediaType(mediaType: string): string {
        return mediaType.split(';')[0].trim().toLowerCase();
      }

      // JSON by name: a subtype json under any top type (application/json, text/json) or a
      // structured +json type, whatever its parameters. A range (*/*, application/*) names no
      // one type and so no JSON.
      function isJsonMediaType(mediaType: string): boolean {
        const type = bareMediaType(mediaType);
        return !type.includes('*') && (type.endsWith('/json') || type.endsWith('+json'));
      }

      // The value of a parameter described by a media type instead of a schema, serialised as
      // that media type says (JSON text for a JSON type, else the value as text) and sent
      // whole in the parameter's place; undefined and null send nothing.
      export function contentText(value: unknown, mediaType: string): string | undefined {
        if (value === undefined || value === null) return undefined;
        return isJsonMediaType(mediaType) ? JSON.stringify(value) : valueText(value);
      }

      // The items of an array, or the members of an object as key and value, without the ones
      // that are undefined or null.
      function presentItems(value: unknown[]): unknown[] {
        return value.filter((item) => item !== undefined && item !== null);
      }
      function presentMembers(value: Record<string, unknown>): Array<[string, unknown]> {
        return Object.entries(value).filter(([, item]) => item !== undefined && item !== null);
      }

      // OpenAPI's simple style, for path and header parameters: array items joined with ",", an
      // object as key,value pairs (key=value when exploded), each text through encode.
      export function simpleStyle(value: unknown, explode = false, encode: (text: string) => string = (text) => text): string {
        if (Array.isArray(value)) return presentItems(value).map((item) => encode(valueText(item))).join(',');
        if (isPlainObject(value)) {
          return presentMembers(value)
            .map(([key, item]) => encode(key) + (explode ? '=' : ',') + encode(valueText(item)))
            .join(',');
        }
        return encode(valueText(value));
      }

      function dotSegments(path: string): number {
        return path.split('/').filter((segment) => segment === '.' || segment === '..').length;
      }

      // The path template below the root URL's own path, each {name} in it replaced by the
      // percent-encoded value of that path parameter (simple style). A value that makes a "." or
      // ".." segment is refused: URLs remove dot segments, encoded or not, so the request would
      // go elsewhere.
      export function makeUrl(path: string, pathParams: Array<[string, unknown, boolean?]> = []): URL {
        if (!rootUrl) throw new APIClientError('config', "Root URL is not set");
        let filled = path;
        for (const [name, value, explode] of pathParams) {
          if (value === undefined || value === null) {
            throw new APIClientError('config', `Path parameter ${name} is not set`);
          }
          const text = simpleStyle(value, explode, encodeStrictly);
          filled = filled.split(`{${name}}`).join(text);
          if (dotSegments(filled) > dotSegments(path)) {
            throw new APIClientError('config', `Path parameter ${name} is "${text}", a dot segment, which URLs remove`);
          }
        }
        return new URL(rootUrl.replace(/\/+$/, '') + filled);
      }

      let authCookieName = '';
      let authCookie = '';

      // A cookie's name is a token and its value cookie octets (RFC 6265): anything else would
      // end the pair early or add another cookie to the header.
      const COOKIE_NAME = /^[!#$%&'*+\-.^_`|~0-9A-Za-z]+$/;
      const COOKIE_VALUE = /^("?)[\x21\x23-\x2B\x2D-\x3A\x3C-\x5B\x5D-\x7E]*\1$/;

      function checkCookie(name: string, value: string): void {
        if (!COOKIE_NAME.test(name) || !COOKIE_VALUE.test(value)) {
          throw new APIClientError('config', "Expected a cookie name of token characters and a value of cookie characters");
        }
      }

      export function setAuthCookie(name: string, value: string): void {
        if (!name || !value) {
          throw new APIClientError('config', "Expected cookie name and value to be non-empty");
        }
        checkCookie(name, value);
        authCookieName = name;
        authCookie = value;
      }

      export type ExtraCallParams = {
        /** Name of the authorization cookie, instead of the one set with setAuthCookie. */
        authCookieName?: string;
        /** Value of the authorization cookie, instead of the one set with setAuthCookie. */
        authCookie?: string;
        /** Sent as the X-Forwarded-For header. */
        xForwardedFor?: string;
        /** Sent as the X-Forwarded-Host header. */
        xForwardedHost?: string;
        /** Sent as the X-Forwarded-Proto header. */
        xForwardedProto?: string;
      };

      // Sends the authorization cookie of this call, else the one set with setAuthCookie, when
      // there is one. A browser keeps cookies itself and refuses a cookie header: there the
      // request only asks for its cookies to go along. Without a cookie nothing changes.
      export function authorizeRequest(request: RequestInit, extraParams?: ExtraCallParams): void {
        const name = extraParams?.authCookieName || authCookieName;
        const value = extraParams?.authCookie || authCookie;
        if (!name || !value) return;
        if (typeof window !== 'undefined') {
          request.credentials = 'include';
          return;
        }
        checkCookie(name, value);
        const headers = new Headers(request.headers);
        headers.set('cookie', `${name}=${value}`);
        request.headers = headers;
      }

      // The forwarded headers and the authorization cookie of a call.
      export function applyExtraParams(request: RequestInit, extraParams?: ExtraCallParams): void {
        authorizeRequest(request, extraParams);
        if (!extraParams) return;
        const { xForwardedFor, xForwardedHost, xForwardedProto } = extraParams;
        if (!xForwardedFor && !xForwardedHost && !xForwardedProto) return;
        const headers = new Headers(request.headers);
        if (xForwardedFor) headers.set("X-Forwarded-For", xForwardedFor);
        if (xForwardedHost) headers.set("X-Forwarded-Host", xForwardedHost);
        if (xForwardedProto) headers.set("X-Forwarded-Proto", xForwardedProto);
        request.headers = headers;
      }

      export type QueryStyle = 'form' | 'spaceDelimited' | 'pipeDelimited' | 'deepObject';

      // The name=value pairs of a query parameter as OpenAPI's style and explode serialise it,
      // percent-encoded: form exploded repeats the name per item (an object gives one pair per
      // member), form unexploded joins the items with ",", spaceDelimited and pipeDelimited with
      // "%20" and "%7C" (exploding is not defined for them), deepObject names each member
      // name[key] and each item name[index], on down through the objects and arrays inside
      // (items[0][amount]=5), as bracketed forms are read. Empty arrays and objects, like
      // undefined and null, send nothing.
      function queryPairs(name: string, value: unknown, style: QueryStyle, explode: boolean): string[] {
        const pair = (key: string, text: string) => `${encodeStrictly(key)}=${text}`;
        const delimiter = style === 'spaceDelimited' ? '%20' : style === 'pipeDelimited' ? '%7C' : ',';
        if (value === undefined || value === null) return [];
        if (style === 'deepObject') return deepObjectPairs(name, value);
        if (isPlainObject(value)) {
          const members = presentMembers(value);
          if (style === 'form' && explode) return members.map(([key, item]) => pair(key, encodeStrictly(valueText(item))));
          const texts = members.flatMap(([key, item]) => [encodeStrictly(key), encodeStrictly(valueText(item))]);
          return texts.length > 0 ? [pair(name, texts.join(delimiter))] : [];
        }
        if (Array.isArray(value)) {
          const texts = presentItems(value).map((item) => encodeStrictly(valueText(item)));
          if (style === 'form' && explode) return texts.map((text) => pair(name, text));
          return texts.length > 0 ? [pair(name, texts.join(delimiter))] : [];
        }
        return [pair(name, encodeStrictly(valueText(value)))];
      }

      // deepObject's pairs: the items of an array are numbered as they are sent, those left
      // out (undefined, null) taking no number, so the indices run on from 0.
      function deepObjectPairs(name: string, value: unknown): string[] {
        if (value === undefined || value === null) return [];
        if (isPlainObject(value)) return presentMembers(value).flatMap(([key, item]) => deepObjectPairs(`${name}[${key}]`, item));
        if (Array.isArray(value)) return presentItems(value).flatMap((item, index) => deepObjectPairs(`${name}[${index}]`, item));
        return [`${encodeStrictly(name)}=${encodeStrictly(valueText(value))}`];
      }

      // Appends a query parameter to the URL's query, serialised as OpenAPI's style and explode
      // say (form and exploded unless the document says otherwise).
      export function addQueryParam(url: URL, name: string, param: unknown, style: QueryStyle = 'form', explode = true): void {
        const pairs = queryPairs(name, param, style, explode);
        if (pairs.length === 0) return;
        const query = url.search.slice(1);
        url.search = (query ? `${query}&` : '') + pairs.join('&');
      }

      // How one field of a form body goes, from its encoding in the document: a URL-encoded
      // field with a style as a query parameter of that style and explode, a multipart part
      // with its content type.
      export type FieldEncoding = { style?: QueryStyle; explode?: boolean; contentType?: string };

      // A URL-encoded body: a field whose encoding gives a style as a query parameter of that
      // style goes, any other as form exploded does (an array's items each in a field of its
      // name) with an object as its JSON text; undefined and null members are left out.
      function formBody(body: Record<string, unknown>, encodings: Record<string, FieldEncoding>): string {
        return presentMembers(body).flatMap(([name, value]) => {
          const style = encodings[name]?.style;
          if (style) return queryPairs(name, value, style, encodings[name].explode ?? style === 'form');
          return queryPairs(name, isPlainObject(value) ? JSON.stringify(value) : value, 'form', true);
        }).join('&');
      }

      // The parts of a multipart body: one per member, an array's items each in a part of the
      // member's name; undefined and null members are left out.
      function formFields(body: Record<string, unknown>): Array<[string, unknown]> {
        return presentMembers(body).flatMap(([name, value]) =>
          Array.isArray(value) ? presentItems(value).map((item): [string, unknown] => [name, item]) : [[name, value]]);
      }

      // A multipart part's value: a Blob as it is, text otherwise; with a content type from the
      // document, a Blob of that type (given to a Blob that has none) holding the value as that
      // type says (JSON text for a JSON type, a string quoted), which fetch sends as the part's
      // Content-Type. A text goes as text/plain already, and stays a field: a Blob would make it
      // a file.
      function partValue(value: unknown, contentType?: string): string | Blob {
        if (value instanceof Blob) return contentType && !value.type ? new Blob([value], { type: contentType }) : value;
        const plainText = contentType?.trim().toLowerCase() === 'text/plain';
        return contentType && !plainText ? new Blob([contentText(value, contentType) ?? ''], { type: contentType })
          : valueText(value);
      }

      // Text, binary or a form: what fetch sends as it is, choosing its Content-Type.
      function isSentAsItIs(body: unknown): boolean {
        return typeof body === 'string' || body instanceof Blob || body instanceof ArrayBuffer || ArrayBuffer.isView(body) ||
          body instanceof FormData || body instanceof URLSearchParams ||
          (typeof ReadableStream !== 'undefined' && body instanceof ReadableStream);
      }

      // Sets the request's body as its media type says, sent with that media type: JSON text,
      // URL-encoded or multipart form fields as their encodings say (multipart's Content-Type
      // fetch writes, boundary included), or the value as it is (text, binary, a body fetch
      // already knows). A media type range (*/*, application/*) names no Content-Type: under
      // one, any other value (an object, an array, a number, a boolean, null, a Date) goes as
      // JSON text with application/json, and text or binary as it is, fetch choosing its type.
      export function setRequestBody(request: RequestInit, headers: Record<string, string>, mediaType: string, body: unknown,
                                     encodings: Record<string, FieldEncoding> = {}): void {
        const type = bareMediaType(mediaType);
        const range = type.includes('*');
        headers['Content-Type'] = range ? 'application/json' : mediaType;
        if (isJsonMediaType(type) || (range && !isSentAsItIs(body))) {
          request.body = JSON.stringify(body);
          return;
        }
        if (type === 'multipart/form-data' || range) delete headers['Content-Type'];
        if (type === 'application/x-www-form-urlencoded' && isPlainObject(body)) {
          request.body = formBody(body, encodings);
        } else if (type === 'multipart/form-data' && isPlainObject(body)) {
          const form = new FormData();
          for (const [name, value] of formFields(body)) form.append(name, partValue(value, encodings[name]?.contentType));
          request.body = form;
        } else {
          request.body = body as BodyInit;
        }
      }

      export const COMMON_HEADERS: Record<string, string> = {
        "X-Requested-With": "XMLHttpRequest",
        "Accept": "application/vnd.api+json",
        "Content-Type": "application/vnd.api+json",
      };

      export async function callApi(url: URL, request: RequestInit): Promise<Response> {
        if (!fetchFunc) throw new APIClientError('config', "Fetch function is not set");
        let response: Response;
        try {
          response = await fetchFunc(url.toString(), request);
        } catch (error) {
          throw new APIClientError('network', `Error calling ${url}`, error);
        }
        if (!response.ok) throw new APIClientError('logic', "Request failed", response);
        return response;
      }

      export async function callJsonApi(url: URL, request: RequestInit): Promise<JSONValue> {
        const response = await callApi(url, request);
        try {
          return (await response.json()) as JSONValue;
        } catch (error) {
          throw new APIClientError('logic', `Cannot parse JSON response for ${url}`, error);
        }
      }

      export function dispatchSuccess(actionName: string, params: unknown, response: JSONValue): void {
        if (successCallback) successCallback(actionName, params, response);
      }
    