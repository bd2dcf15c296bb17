package org.springframework.boot;

// Stands in for Spring Boot's launcher, which Debian does not ship, so that generated
// application classes compile.
public class SpringApplication {
    public static Object run(Class<?> primarySource, String... args) {
        return null;
    }
}
